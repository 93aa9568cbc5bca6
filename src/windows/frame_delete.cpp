// "删  除" of the frame dialog, for the decoration frames shape1..shape5 that
// CurrentControlSection names: the frame is hidden and reset to the default
// frame record with `visible` "false", from the highest number down.
#include "designer/control_families.h"
#include "designer/section_defaults.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "windows/frame_window.h"

using ControlFamilies::Kind;

void TForm9::BitBtn1Click() {
  if (Form3) Form3->repaint();
  Kind kind;
  int k = 0;
  if (!ControlFamilies::find(CurrentControlSection, kind, k) || kind != Kind::Frame) return;
  if (k < 5 && ControlFamilies::shown(ControlFamilies::control(kind, k + 1))) {
    Services::messages().beep();
    Services::messages().show(QStringLiteral("请按顺序从大到小删除框架！\n先删除Shape5...才能删除Shape1"));
    return;
  }
  UndoBackup::take();
  IniFile& ini = writableProject();
  const QString s = CurrentControlSection;
  const struct {
    const char* key;
    const char* value;
  } record[] = {{"lcolor", "16777215"}, {"wcolor", "0"}, {"size", "1"},      {"Shape", "2"},
                {"mode", "1"},          {"style", "6"},  {"align", "2"},     {"visible", "false"}};
  for (const auto& r : record) ini.WriteString(s, QString::fromLatin1(r.key), QString::fromLatin1(r.value));
  auto* frame = static_cast<Shape*>(ControlFamilies::control(kind, k));
  frame->hide();
  SectionDefaults::resetFrameLook(frame);
  // Called by the palette's delete the dialog is hidden and stays so.
  if (isVisible()) Close();
}
