#pragma once
// Maximising the album's windows: the window takes the screen's work area at
// once (a window system without a window manager has no maximised state) and
// is marked maximised for the window manager.
class QWidget;

void MaximiseWindow(QWidget* window);
void UnmaximiseWindow(QWidget* window);
