#pragma once
// Dragging the album's windows with the mouse at play time: a press on a
// control that drags windows (the title bar picture, a decoration picture or
// frame, ...) marks where the pointer went down; each move with the left
// button held moves the windows that follow by the pointer's movement since
// the previous event, in screen coordinates. Where the main window moves
// along, the pressed point stays under the pointer; windows that follow
// without it keep their distance to the pointer instead of running off.
#include <QPoint>

class QWidget;

namespace WindowDrag {

// The windows that follow one move.
struct Followers {
  bool main = false;      // TForm3
  bool rim = false;       // TForm29
  bool about = false;     // TForm14
  bool settings = false;  // TForm15
  bool any() const { return main || rim || about || settings; }
};

// The pointer went down at this point of the screen.
void press(const QPoint& global);
// The pointer is at this point of the screen with the left button held: the
// followers move by its movement since the press or the previous move.
void follow(const QPoint& global, const Followers& windows);
// Where the pointer is on the screen, from a point of a control.
QPoint globalOf(const QWidget* control, int x, int y);

}  // namespace WindowDrag
