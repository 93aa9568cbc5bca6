#pragma once
// Photo-like landscapes of the four seasons, drawn by our own code for the
// sample album and the wizard's previews: sky, sun or moon, clouds, mountain
// ranges, hills, water with a reflection, trees in blossom, leaf or snow,
// falling snow and a little grain. The seed varies the scene.
#include <QImage>
#include <QSize>

enum class Season { Spring, Summer, Autumn, Winter };

QImage drawLandscape(QSize size, Season season, unsigned seed);
