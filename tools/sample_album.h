#pragma once
// The sample album of the README's run command: a small album in play mode,
// every picture, sound and text made here.
#include <QString>

bool writeSampleAlbum(const QString& folder);
