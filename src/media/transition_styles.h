#pragma once
// The 150 numbered picture transition styles of the slide show. Style 0 is the
// custom style: no drawing of its own, the new picture shows at once. Styles
// 1..149 are distinct effects, one table of (family, direction, parameter).
//
// A frame is a pure function of (style, old picture, new picture, progress):
// at progress 0 it is the old picture, at progress 1 the new one, pixel for
// pixel. Both pictures are ready before a transition starts and have the same
// size; nothing is decoded or read from a file while frames are made.
#include <QImage>
#include <QString>

namespace TransitionStyles {

constexpr int kCount = 150;  // styles 0..149
constexpr int kCustom = 0;

// The family and parameters of a style, for people ("dissolve 2px").
QString describe(int style);

// The frame of `style` at `progress` (clamped to 0..1) between `from` and
// `to`, written into `out`. `from` and `to` must have the same size and the
// format ARGB32_Premultiplied; `out` is made that size and format. A style
// outside 0..149 draws as style 0.
void render(int style, const QImage& from, const QImage& to, double progress, QImage& out);

// Prepares what a style's frames share for pictures of `size`: the tables its
// mask (the moment each pixel changes) is made from and, for each tile of the
// mask, a moment before which none of its pixels changes. The mask itself is
// made tile by tile as frames need it, so a first frame makes only the tiles
// it shows changing. Cheap; harmless to skip (render() prepares on first use).
void prepare(int style, QSize size);

}  // namespace TransitionStyles
