#pragma once
// The window region of the main window in ErrMode: only the visible controls
// placed directly on the window show (a control inside a panel is covered by
// the panel's rectangle); the frame and caption bar are the window manager's
// and stay as they are.
#include <QRegion>

class QWidget;

namespace WindowRegion {

// Union of the rectangles of the window's visible direct child controls, in
// client coordinates. Hidden controls (the hidden routine buttons and edits
// among them) add nothing.
QRegion controlsRegion(const QWidget& window);

// TForm3.ShapeWindowToControls: the window keeps only its visible controls.
void shapeToControls(QWidget& window);

// TForm3.RestoreFullWindowRegion: the whole window shows again.
void restoreFull(QWidget& window);

}  // namespace WindowRegion
