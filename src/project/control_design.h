#pragma once
// The state in which the album windows create their controls ("as designed"):
// used when a window is created and again before a reload, so that a reload
// starts from the same controls as a fresh start.
#include <QSize>
#include <QString>

class Image;
class Label;
class Shape;
class SpeedButton;

namespace ControlDesign {

// Hidden at 0,0 in 80 x 40; the caption and hint given; no glyph; glyph left of the caption; not
// flat; not down; default cursor; font "宋体" -13 in window-text colour.
void speedButton(SpeedButton* button, const QString& caption, const QString& hint);

enum class TitleLayout { Centred, CentredBothWays };
// Hidden at 0,0 in 80 x 40 (before auto size); caption and hint; centred (also vertically for CentredBothWays);
// opaque on sky blue; default font; the auto size given; default cursor.
void title(Label* label, const QString& caption, const QString& hint, TitleLayout layout,
           bool autoSize);

// Hidden at 0,0 in the built-in picture's size; centred; no stretch, proportional, auto size or transparency; no
// alignment; default cursor; a built-in picture of the size given (none when
// the size is empty); the hint given.
void picture(Image* image, QSize builtIn, const QString& hint);

// A window frame: visible, filling its window, blue pen of width 3 in mask mode.
void windowFrame(Shape* shape);
// A decoration frame: hidden, no alignment, platform defaults for pen and brush.
void decorationFrame(Shape* shape);

}  // namespace ControlDesign
