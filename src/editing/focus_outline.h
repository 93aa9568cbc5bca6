#pragma once
// The focus outline: after a release on a control (or on a window's
// background) in design mode, a closed 2-pixel line in the designer's outline
// colour (TForm6.Memo1) through the corners (L,T), (L+W,T), (L+W,T+H),
// (L,T+H), (L,T), clipped to the window's client area. Drawn only while the
// designer's "控件焦点提示" (TForm6.N16) is ticked.
//
// It is an overlay widget on the window that lets the mouse through and stays
// above every child. Unlike a drawing on the window, the next paint does not
// wipe it: it goes at the next press on the window or one of its controls.
class QRect;
class QWidget;

namespace FocusOutline {

// Repaints the window, then shows the outline round rect (client
// coordinates), replacing the window's previous outline. Nothing while the
// switch is off.
void draw(QWidget* window, const QRect& rect);
// The outline round a control of the window: it keeps to the control while
// the control moves or changes size (a settings dialog's new height), until
// the outline is replaced or removed, or the control is hidden (a delete).
void draw(QWidget* window, QWidget* control);
// Removes the window's outline.
void hide(QWidget* window);
// Puts the window's outline back above its children (after a child was raised).
void raise(QWidget* window);
// The outline the window shows now (null rect when none); for tests.
QRect shown(const QWidget* window);

}  // namespace FocusOutline
