#pragma once
// The press steps every editable control of the main window shares besides
// the press point: the focus outline goes, the control's place is remembered
// (a release stores it with an undo backup only when it moved since), and a
// play-time window drag starts at the pointer.
class Control;
class TForm3;

namespace InPlaceMouse {

void notePress(TForm3& form, Control* control, int x, int y);

}  // namespace InPlaceMouse
