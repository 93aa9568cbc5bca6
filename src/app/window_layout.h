#pragma once
// Maximising the album's windows: the window takes the screen's work area at
// once (a window system without a window manager has no maximised state) and
// is marked maximised for the window manager.
//
// A window an album places off every screen could be neither seen nor
// reached: it goes back to the place it had. The album's values stay as
// they are.
#include <QPoint>

class Form;
class QWidget;

void MaximiseWindow(QWidget* window);
void UnmaximiseWindow(QWidget* window);
// `window` back at `was` (its place before the album's) when no part of it
// lies on a screen (a window without a size counts by its corner).
void KeepOnScreens(Form* window, QPoint was);
