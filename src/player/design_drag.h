#pragma once
// Dragging a control of the main window in design mode and storing where it
// was dropped: one routine for the picture browser panel and the shared text
// box (and any control stored as [section] top / left).
#include <QString>

class Control;

class DesignDrag {
 public:
  // Press: DragStartX and DragStartY remember x and y.
  static void press(int x, int y);
  // Move, only while the designer window shows: with "移动" ticked and the left
  // button down the control follows the mouse; the control becomes the current
  // section. Returns whether the designer shows.
  static bool move(Control* control, const QString& section, bool moveTicked, bool leftDown,
                   int x, int y);
  // Release, only while the palette shows: the undo backup first when asked,
  // then [section] top and left are set to where the control stands.
  static void release(Control* control, const QString& section, bool takeBackup);
  // Whether the control stands elsewhere than [section] top and left say (a
  // missing key counts as elsewhere).
  static bool movedFromStored(const Control* control, const QString& section);
  static bool designing();
  static bool paletteShown();
};
