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
  if (item < 1 || item > LinkFile::kItems) return;
  DragStartX = x;
  DragStartY = y;
  if (form.Edit2) form.Edit2->setText(QString::number(item));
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

#define SUB_PRESS(handler, kind, item)                                                          \
  void TForm3::handler(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) { \
    SubControlMouseDown(LinkKind::kind, item, button, shift, x, y);                          \
  }

SUB_PRESS(SpeedButton11MouseDown, Button, 1) SUB_PRESS(SpeedButton12MouseDown, Button, 2)
SUB_PRESS(SpeedButton13MouseDown, Button, 3) SUB_PRESS(SpeedButton14MouseDown, Button, 4)
SUB_PRESS(SpeedButton15MouseDown, Button, 5) SUB_PRESS(SpeedButton16MouseDown, Button, 6)
SUB_PRESS(SpeedButton17MouseDown, Button, 7) SUB_PRESS(SpeedButton18MouseDown, Button, 8)
SUB_PRESS(SpeedButton19MouseDown, Button, 9) SUB_PRESS(SpeedButton20MouseDown, Button, 10)
SUB_PRESS(SpeedButton21MouseDown, Button, 11) SUB_PRESS(SpeedButton22MouseDown, Button, 12)
SUB_PRESS(SpeedButton23MouseDown, Button, 13) SUB_PRESS(SpeedButton24MouseDown, Button, 14)
SUB_PRESS(SpeedButton25MouseDown, Button, 15) SUB_PRESS(SpeedButton26MouseDown, Button, 16)
SUB_PRESS(SpeedButton27MouseDown, Button, 17) SUB_PRESS(SpeedButton28MouseDown, Button, 18)
SUB_PRESS(SpeedButton29MouseDown, Button, 19) SUB_PRESS(SpeedButton30MouseDown, Button, 20)
SUB_PRESS(Image18MouseDown, Picture, 1) SUB_PRESS(Image19MouseDown, Picture, 2)
SUB_PRESS(Image20MouseDown, Picture, 3) SUB_PRESS(Image21MouseDown, Picture, 4)
SUB_PRESS(Image22MouseDown, Picture, 5) SUB_PRESS(Image23MouseDown, Picture, 6)
SUB_PRESS(Image24MouseDown, Picture, 7) SUB_PRESS(Image25MouseDown, Picture, 8)
SUB_PRESS(Image26MouseDown, Picture, 9) SUB_PRESS(Image27MouseDown, Picture, 10)
SUB_PRESS(Image28MouseDown, Picture, 11) SUB_PRESS(Image29MouseDown, Picture, 12)
SUB_PRESS(Image30MouseDown, Picture, 13) SUB_PRESS(Image31MouseDown, Picture, 14)
SUB_PRESS(Image32MouseDown, Picture, 15) SUB_PRESS(Image33MouseDown, Picture, 16)
SUB_PRESS(Image34MouseDown, Picture, 17) SUB_PRESS(Image35MouseDown, Picture, 18)
SUB_PRESS(Image36MouseDown, Picture, 19) SUB_PRESS(Image37MouseDown, Picture, 20)
SUB_PRESS(Label11MouseDown, Label, 1) SUB_PRESS(Label12MouseDown, Label, 2)
SUB_PRESS(Label13MouseDown, Label, 3) SUB_PRESS(Label14MouseDown, Label, 4)
SUB_PRESS(Label15MouseDown, Label, 5) SUB_PRESS(Label16MouseDown, Label, 6)
SUB_PRESS(Label17MouseDown, Label, 7) SUB_PRESS(Label18MouseDown, Label, 8)
SUB_PRESS(Label19MouseDown, Label, 9) SUB_PRESS(Label20MouseDown, Label, 10)
SUB_PRESS(Label21MouseDown, Label, 11) SUB_PRESS(Label22MouseDown, Label, 12)
SUB_PRESS(Label23MouseDown, Label, 13) SUB_PRESS(Label24MouseDown, Label, 14)
SUB_PRESS(Label25MouseDown, Label, 15) SUB_PRESS(Label26MouseDown, Label, 16)
SUB_PRESS(Label27MouseDown, Label, 17) SUB_PRESS(Label28MouseDown, Label, 18)
SUB_PRESS(Label29MouseDown, Label, 19) SUB_PRESS(Label30MouseDown, Label, 20)

#undef SUB_PRESS
