#pragma once
// The virtual desktop and its monitors. The virtual desktop is every screen
// together (their united geometry): no window is shown larger in either
// direction, whatever size an album gives it (by numbers or by a picture): a
// window costs memory by its size, and nothing beyond the screens is ever
// seen. The sizes an album stores stay as they are.
//
// Each monitor has its own work area: its geometry less the strips the
// desktop's panels reserve on it. On X11 the window manager's _NET_WORKAREA
// is one area for the whole X screen (and Qt gives a monitor its whole
// geometry as soon as there are two): a monitor's area is the one the desktop
// tells for it, or else what the panels' struts leave of it.
#include <QList>
#include <QRect>
#include <QSize>

#include "platform/window_manager.h"

class QScreen;
class QWidget;

namespace DesktopBounds {

// The size of the virtual desktop; invalid when there is no screen.
QSize size();

// A picture of `own` pixels shown whole on the desktop: its own size when it
// fits, else scaled down into the desktop keeping its proportions.
QSize fitted(QSize own);

// Whether any part of a window with the frame `frame` lies on a screen.
bool onAnyScreen(const QRect& frame);

// The screen a window with this frame is on: the one that holds the most of
// it, or the nearest where it lies on none (a window without a size counts by
// its corner); nullptr when there is no screen.
QScreen* screenOf(const QRect& frame);

// The screen a window is on: the one its window of the window system is on
// where it has one (the window system tells it before the window's new place
// comes), else by its frame.
QScreen* screenOf(const QWidget* window);

// The screen the person works on: the one with the pointer, or else the one
// with the desktop's active window, or else the primary screen.
QScreen* workingScreen();

// The screen's work area: its geometry less the strips the desktop's panels
// reserve on it; the whole screen where they reserve none. Invalid for no
// screen.
QRect workArea(const QScreen* screen);

// Where a window with this frame stands within the area: moved in as little
// as it takes, its top-left corner inside the area where it is larger.
QPoint keptWithin(const QRect& frame, const QRect& area);

// What the struts leave of a monitor's geometry: each strut that reaches into
// the monitor cuts it back from the strut's edge. The whole monitor where
// nothing would be left of it.
QRect areaLeftBy(const QRect& monitor, const QList<WindowManager::Strut>& struts);

}  // namespace DesktopBounds
