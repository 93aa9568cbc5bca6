#pragma once
// A mouse press on one of the 60 sub controls of the main window (sub buttons
// SpeedButton11..30, sub pictures Image18..37, sub titles Label11..30), in
// every mode and before the control's click: the press position goes to
// DragStartX / DragStartY and the item cursor TForm3.Edit2 becomes the item
// number ("1".."20"), so the item steps go on from the item pressed.
// The named handlers TForm3.SpeedButton11MouseDown .. Label30MouseDown (rows of
// editing/main_window_mouse_handlers.def) are thin entries into this one
// routine.
#include <Qt>

enum class LinkKind;
class TForm3;

namespace SubControlPress {

void press(TForm3& form, LinkKind kind, int item, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
           int y);

}  // namespace SubControlPress
