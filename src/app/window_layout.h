#pragma once
// Maximising the album's windows: the window takes the work area of its
// screen at once (a window system without a window manager has no maximised
// state) and is marked maximised for the window manager. The design backdrop
// is maximised on the screen of the album window it lies behind.
//
// A window an album places off every screen could be neither seen nor
// reached: it goes back to the place it had. The album's values stay as
// they are.
#include <QPoint>

class Form;
class QWidget;

// On the screen `on` is on: the window's own when none is named.
void MaximiseWindow(QWidget* window, const QWidget* on = nullptr);
void UnmaximiseWindow(QWidget* window);
// `window` back at `was` (its place before the album's) when no part of it
// lies on a screen (a window without a size counts by its corner).
void KeepOnScreens(Form* window, QPoint was);
