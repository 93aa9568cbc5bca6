// "删除" of the main window's titles (TForm3.N40Click), for the main and sub
// titles: the title is hidden and its section reset with `visible` "false".
#include "designer/control_families.h"
#include "designer/section_defaults.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "player/project_ini.h"
#include "player/main_window.h"

using ControlFamilies::Kind;
using namespace SectionDefaults;

void TForm3::N40Click() {
  repaint();
  Kind kind;
  int k = 0;
  if (!ControlFamilies::find(CurrentControlSection, kind, k)) return;
  if (kind != Kind::MainTitle && kind != Kind::SubTitle) return;
  const bool main = kind == Kind::MainTitle;
  const int n = ControlFamilies::family(kind).count;
  const QString s = CurrentControlSection;
  if (k < n && ControlFamilies::shown(ControlFamilies::control(kind, k + 1))) {
    Services::messages().beep();
    // The main titles say why; the sub titles only beep.
    if (main)
      Services::messages().show(
          QStringLiteral("请按顺序从大到小删除标题！\n") +
          (k == 1 ? QStringLiteral("先删除Slabel10...最后删除Slabel1")
                  : QStringLiteral("先删除Slabel10...才能删除Slabel%1").arg(k)));
    return;
  }
  UndoBackup::take();
  IniFile& ini = writableProject();
  auto* l = static_cast<Label*>(ControlFamilies::control(kind, k));
  l->hide();
  l->setCursorNumber(0);
  ini.WriteInteger(s, QStringLiteral("color"), kTitleColour);
  ini.WriteBool(s, QStringLiteral("transparent"), false);
  ini.WriteBool(s, QStringLiteral("autosize"), true);
  put(ini, s, "sound", QString());
  put(ini, s, "cursor", QStringLiteral("0"));
  put(ini, s, "caption", (main ? QStringLiteral("Slabel%1") : QStringLiteral("Label%1")).arg(k));
  put(ini, s, "top", QStringLiteral("0"));
  put(ini, s, "left", QStringLiteral("0"));
  put(ini, s, "height", QStringLiteral("16"));
  put(ini, s, "width", QStringLiteral("48"));
  putFontValues(ini, s, kTitleFont);
  put(ini, s, "visible", QStringLiteral("false"));
  putNoStyles(ini, s);
  putHoverFont(ini, s, kTitleFont);
  VclFont font = l->fontProps();
  readBackFont(ini, s, font);
  l->setFontProps(font);
}
