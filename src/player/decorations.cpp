/*
 * Handles presses, moves and right clicks on decoration pictures and frames. The TForm3 handlers
 * at the end find the control table's row by component name and pass it on; a name without a row
 * is ignored. A press records the start twice: in the control's own coordinates for moving the
 * control, and on the screen for moving windows. Moves are measured from those starts, and they
 * also choose the current section that the right click later checks.
 */
#include "player/decorations.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "editing/control_sections.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "player/design_drag.h"
#include "player/hover_state.h"
#include "player/main_window.h"
#include "player/picture_hover.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/window_drag.h"
#include "windows/frame_window.h"

namespace Decorations {

namespace {

using ControlSections::Family;
using ControlSections::Row;

// The control table also holds rows for other controls, such as hover titles, so both mouse
// functions turn those away first.
bool isDecoration(const Row& row) { return row.family == Family::DecorationPicture || row.family == Family::Frame; }

// x and y are relative to the control. Pressed at x 10 with left at 200, a move to x 14 gives left
// 204; the grab point is then under the pointer again, so DragStartX must stay as pressed.
void followMouse(Control* control, int x, int y) {
  control->setLeft(control->left() + x - DragStartX);
  control->setTop(control->top() + y - DragStartY);
}

}  // namespace

void mouseDown(TForm3& form, const Row& row, int x, int y) {
  if (!isDecoration(row)) return;
  Control* control = ControlSections::control(form, row);
  DesignDrag::press(x, y);
  WindowDrag::press(WindowDrag::globalOf(control, x, y));
}

void mouseMove(TForm3& form, const Row& row, Qt::MouseButtons buttons, int x, int y) {
  if (!isDecoration(row)) return;
  Control* control = ControlSections::control(form, row);
  if (!control) return;
  const bool left = buttons.testFlag(Qt::LeftButton);
  const IniFile& ini = projectIni();
  if (left) {
    // The window drag: the play-time switches, then the system settings
    // window's own switch in every mode.
    WindowDrag::Followers windows;
    if (Playback::keep() == QLatin1String("true")) {
      windows.main = ini.ReadBool("form3", "cango", false);
      windows.rim = ini.ReadBool("rimform", "go", false);
      windows.about = ini.ReadBool("form14", "wecango", false);
    }
    windows.settings = ini.ReadBool("form15", "wecango", false);
    WindowDrag::follow(WindowDrag::globalOf(control, x, y), windows);
  }
  // Runs on every move, with or without a button, so passing from a hovered control onto a
  // decoration puts the normal looks back.
  HoverSoundArmed = 1;
  form.Button2Click();

  if (row.family == Family::DecorationPicture) {
    if (!DesignDrag::designing()) return;
    if (form.N7 && form.N7->isChecked() && left) followMouse(control, x, y);
    CurrentControlSection = row.section;
    PictureHover::setPictureMarks(form, row);
    return;
  }
  if (Form9 && Form9->CheckBox1 && Form9->CheckBox1->isChecked() && left) followMouse(control, x, y);
  CurrentControlSection = row.section;
}

void contextPopup(TForm3& form, const Row& row) {
  if (row.family != Family::Frame) return;
  // Needs exactly "false", while the window drag in mouseMove() needs exactly "true"; any third
  // value gets neither.
  if (Playback::keep() != QLatin1String("false") || !Form9) return;
  for (QWidget* field : {static_cast<QWidget*>(Form9->Edit1), static_cast<QWidget*>(Form9->Edit2),
                         static_cast<QWidget*>(Form9->Edit3), static_cast<QWidget*>(Form9->Edit4),
                         static_cast<QWidget*>(Form9->ComboBox1), static_cast<QWidget*>(Form9->CheckBox1)})
    if (field) field->setEnabled(true);
  // mouseMove() sets the current section, so the frame must have been moved over last. The
  // dialog's fields above are enabled even when this test ends the call.
  if (CurrentControlSection != row.section) return;
  Form9->SetCaption(QStringLiteral("Shape%1").arg(row.index));
  Form9->FillFromShape(qobject_cast<Shape*>(ControlSections::control(form, row)));
  Form9->Show();
  form.setEnabled(false);
  // Hiding these makes DesignDrag::designing() and paletteShown() false, so design drags and the
  // storing of positions stop until they show again.
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
}

}  // namespace Decorations

void TForm3::DecorationMouseDown(const QString& component, int x, int y) {
  if (const ControlSections::Row* row = ControlSections::byComponent(component))
    Decorations::mouseDown(*this, *row, x, y);
}

void TForm3::DecorationMouseMove(const QString& component, Qt::MouseButtons buttons, int x, int y) {
  if (const ControlSections::Row* row = ControlSections::byComponent(component))
    Decorations::mouseMove(*this, *row, buttons, x, y);
}

void TForm3::ShapeContextPopup(int shapeNumber) {
  if (const ControlSections::Row* row = ControlSections::byComponent(QStringLiteral("Shape%1").arg(shapeNumber)))
    Decorations::contextPopup(*this, *row);
}
