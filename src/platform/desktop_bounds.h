#pragma once
// The virtual desktop: every screen together (their united geometry). No
// window is shown larger in either direction, whatever size an album gives it
// (by numbers or by a picture): a window costs memory by its size, and nothing
// beyond the screens is ever seen. The sizes an album stores stay as they are.
#include <QRect>
#include <QSize>

namespace DesktopBounds {

// The size of the virtual desktop; invalid when there is no screen.
QSize size();

// A picture of `own` pixels shown whole on the desktop: its own size when it
// fits, else scaled down into the desktop keeping its proportions.
QSize fitted(QSize own);

// Whether any part of a window with the frame `frame` lies on a screen.
bool onAnyScreen(const QRect& frame);

// The primary screen's work area: its geometry less the strips the desktop's
// panels reserve (on X11 the window manager's _NET_WORKAREA); the whole
// screen where the desktop reserves none. Invalid when there is no screen.
QRect workArea();
// The geometry of the screen workArea() lies on.
QRect workAreaScreen();

}  // namespace DesktopBounds
