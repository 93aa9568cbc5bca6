// Dragging, selecting and storing the main window's buttons (SpeedButton1..34),
// pictures (Image3..37) and decoration frames (Shape2..6) in design mode: one
// routine per mouse event over the rows of the control table.
//  - press: the grab point (DragStartX, DragStartY); the sub controls' own
//    press handlers and the decoration pictures' and frames' take it there;
//  - move (buttons; the pictures' and frames' moves are the hover handlers'):
//    while the designer shows, drags with "移动" and the left button, then
//    selects the button and sets the marks of its menu;
//  - release: while the palette shows, [section] top and left, after the undo
//    backup when the family's "移动" is ticked and the control moved; then the
//    focus outline. A right click then opens the control's menu.
#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include "album_files/ini_file.h"
#include "editing/control_sections.h"
#include "editing/editing_state.h"
#include "editing/focus_outline.h"
#include "editing/main_window_mouse_handlers.h"
#include "editing/menu_items.h"
#include "platform/controls.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "player/popup_menus.h"
#include "player/project_ini.h"
#include "windows/frame_window.h"

namespace {

using ControlSections::Family;
using ControlSections::Row;

// The rows this file handles: the navigation buttons, the decoration, main and
// sub pictures, the decoration frames.
bool isNavigationButton(const Row& row) { return row.type == ControlSections::Component::SpeedButton && row.number <= 34; }
bool isDraggedPicture(const Row& row) {
  return row.family == Family::DecorationPicture || row.family == Family::MainPicture ||
         row.family == Family::SubPicture;
}
bool handled(const Row& row) { return isNavigationButton(row) || isDraggedPicture(row) || row.family == Family::Frame; }

const Row* rowOf(const QString& component) {
  const Row* row = ControlSections::byComponent(component);
  return row && handled(*row) ? row : nullptr;
}

bool checked(const QAction* item) { return item && item->isChecked(); }

// The family's move switch: "移动" of the buttons' menu, of the pictures' menu,
// or the frame dialog's check box.
bool moveSwitch(const TForm3& form, const Row& row) {
  if (isNavigationButton(row)) return checked(form.N4);
  if (row.family == Family::Frame) return Form9 && Form9->CheckBox1 && Form9->CheckBox1->isChecked();
  return checked(MenuItems::find(&form, QStringLiteral("N7")));
}

void setMark(QAction* item, bool on) {
  if (item) item->setChecked(on);
}

// "连接设置" shown or hidden; a change runs the menu's change handler with the
// section of that moment.
void setLinkItemVisible(TForm3& form, bool visible) {
  QAction* link = MenuItems::find(&form, QStringLiteral("N1"));
  if (!link || link->isVisible() == visible) return;
  link->setVisible(visible);
  form.PopupMenu1Change();
}

}  // namespace

void TForm3::EditMouseDown(const QString& component, Qt::MouseButton, int x, int y) {
  const Row* row = rowOf(component);
  if (!row) return;
  // The sub buttons' presses are the sub controls' own (they also move the
  // item cursor).
  if (isNavigationButton(*row) && row->family != Family::SubButton) DesignDrag::press(x, y);
}

void TForm3::ButtonMouseMove(const QString& component, Qt::MouseButtons buttons, int x, int y) {
  const Row* row = rowOf(component);
  if (!row || !isNavigationButton(*row) || !DesignDrag::designing()) return;
  auto* button = qobject_cast<SpeedButton*>(ControlSections::control(*this, *row));
  if (!button) return;
  if (checked(N4) && buttons.testFlag(Qt::LeftButton)) {
    button->setLeft(button->left() + x - DragStartX);
    button->setTop(button->top() + y - DragStartY);
  }
  setLinkItemVisible(*this, row->family == Family::MainButton);
  CurrentControlSection = row->section;
  setMark(N17, button->flat());
  if (button->cursorNumber() == 0) setMark(N21, false);
  if (button->cursorNumber() == -21) setMark(N21, true);
  const IniFile& ini = projectIni();
  setMark(N18, ini.ReadString(row->section, "picture", QStringLiteral("false")) != QLatin1String("false"));
  setMark(N22, !ini.ReadString(row->section, "sound", QString()).isEmpty());
}

void TForm3::EditMouseUp(const QString& component, Qt::MouseButton button, int x, int y) {
  const Row* row = rowOf(component);
  if (!row) return;
  Control* control = ControlSections::control(*this, *row);
  if (!control) return;
  DesignDrag::release(control, row->section,
                      moveSwitch(*this, *row) && DesignDrag::movedFromStored(control, row->section));
  FocusOutline::draw(this, control);
  if (button != Qt::RightButton) return;
  // The control's menu opens after the release steps.
  const QPoint at = control->mapToGlobal(QPoint(x, y));
  if (isNavigationButton(*row)) {
    if (PopupMenu1 && PopupMenus::autoPopup("TForm3", "PopupMenu1")) PopupMenu1->popup(at);
  } else if (row->family == Family::Frame) {
    const MainWindowMouse::Handlers* h = MainWindowMouse::handlersOf(component);
    if (h && h->popup) (this->*h->popup)();  // Shape2ContextPopup ...
  } else if (PopupMenu3 && PopupMenus::autoPopup("TForm3", "PopupMenu3")) {
    PopupMenu3->popup(at);
  }
}

namespace EditingMouse {

// Each control's handlers by name (main_window_mouse_handlers.def) that
// forward to the routines above: the presses of the main and page buttons
// (the sub buttons' are the sub controls' own; a picture's or a frame's is
// the hover handlers'), the buttons' moves, every release.
void connectControls(TForm3& form) {
  TForm3* f = &form;
  for (const Row& row : ControlSections::rows()) {
    if (!handled(row)) continue;
    Control* control = ControlSections::control(form, row);
    const MainWindowMouse::Handlers* h = MainWindowMouse::handlersOf(row.component);
    if (!control || !h) continue;
    if (isNavigationButton(row) && row.family != Family::SubButton)
      QObject::connect(control, &Control::mouseDown, f, h->press);
    if (isNavigationButton(row)) QObject::connect(control, &Control::mouseMove, f, h->move);
    QObject::connect(control, &Control::mouseUp, f, h->release);
  }
}

}  // namespace EditingMouse
