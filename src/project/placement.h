#pragma once
// Window placements of the loader. Halves round to the even neighbour.
#include <QPoint>
#include <QSize>

class Form;

// Rounds to the nearest integer, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundHalfEven(double value);

// The centred place of a window of that size: ScreenWidth/2 - width/2 and
// ScreenHeight/2 - height/2 - raise, rounded.
QPoint CentredOnScreen(int width, int height, int raise = 0);

// Moves the window to Left = ScreenWidth/2 - width/2 and Top = ScreenHeight/2 -
// height/2, with the window's own size unless another size is given; `raise`
// lifts it that many pixels before rounding.
void CentreOnScreen(Form* window, int raise = 0);
void CentreOnScreen(Form* window, int width, int height);
// Moves the window to Left = TForm3.Left + TForm3.Width/2 - Width/2, and Top
// likewise.
void CentreOverMainWindow(Form* window);

// The screen size the decoration window's labels hold (TForm2.Label1 and
// Label2, as last refreshed); a label that holds no integer gives
// ScreenWidth or ScreenHeight.
QSize ScreenSizeFromLabels();
