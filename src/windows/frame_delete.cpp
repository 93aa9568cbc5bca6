// "删  除" of the frame dialog. Pressed in the dialog it resets the frame the
// dialog was opened for (its caption); called by the palette's delete with the
// dialog hidden, only the decoration frame that CurrentControlSection names.
// A decoration frame is hidden and reset to the default frame record with
// `visible` "false", from the highest number down.
#include "album_files/ini_file.h"
#include "designer/control_families.h"
#include "designer/section_defaults.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "windows/frame_window.h"

using ControlFamilies::Kind;

void TForm9::BitBtn1Click() {
  if (Form3) Form3->repaint();
  QString section = CurrentControlSection;
  if (isVisible()) {
    // A caption left from an earlier opening never resets a window frame:
    // only the dialog's own delete does.
    if (ResetWindowFrame()) return;
    section = DecorationSection();
  }
  Kind kind;
  int k = 0;
  if (!ControlFamilies::find(section, kind, k) || kind != Kind::Frame) return;
  if (k < 5 && ControlFamilies::shown(ControlFamilies::control(kind, k + 1))) {
    Services::messages().beep();
    Services::messages().show(QStringLiteral("请按顺序从大到小删除框架！\n先删除Shape5...才能删除Shape1"));
    return;
  }
  UndoBackup::take();
  IniFile& ini = writableProject();
  SectionDefaults::putFrameRecord(ini, section);
  ini.WriteString(section, QStringLiteral("visible"), QStringLiteral("false"));
  auto* frame = static_cast<Shape*>(ControlFamilies::control(kind, k));
  frame->hide();
  SectionDefaults::resetFrameLook(frame);
  // Called by the palette's delete the dialog is hidden and stays so.
  if (isVisible()) Close();
}
