/*
 * Records where and on which item a press on a sub control began. The main window's handler passes
 * itself to press, which sets the shared start point and the item box before InPlaceMouse gets the
 * control.
 */
#include "editing/sub_control_press.h"

#include "editing/editing_state.h"
#include "editing/inplace_mouse.h"
#include "platform/controls.h"
#include "links/link_file.h"
#include "platform/edit.h"
#include "player/main_window.h"

namespace SubControlPress {

void press(TForm3& form, LinkKind kind, int item, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
           int y) {
  (void)button;
  (void)shift;
  // An item out of range returns here, so the last press stays recorded.
  if (item < 1 || item > LinkFile::kItems) return;
  DragStartX = x;
  DragStartY = y;
  if (form.Edit2) form.Edit2->setText(QString::number(item));
  // Control numbers are the item plus an offset: item 3 is speedButton(13), image(20) or
  // label(13).
  Control* control = kind == LinkKind::Button  ? static_cast<Control*>(form.speedButton(10 + item))
                     : kind == LinkKind::Picture ? static_cast<Control*>(form.image(17 + item))
                                                 : static_cast<Control*>(form.label(10 + item));
  InPlaceMouse::notePress(form, control, x, y);
}

}  // namespace SubControlPress

// --- handlers of the main window ---

void TForm3::SubControlMouseDown(LinkKind kind, int item, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                 int x, int y) {
  SubControlPress::press(*this, kind, item, button, shift, x, y);
}
