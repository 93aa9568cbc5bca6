// "删除" of the main window's buttons (TForm3.N15Click), for the main and sub
// buttons: the highest shown button of a family is hidden and its section
// reset to the values of an unplaced button with `visible` "false".
#include "designer/control_families.h"
#include "designer/palette_window.h"
#include "designer/section_defaults.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "player/project_ini.h"
#include "player/main_window.h"

using ControlFamilies::Kind;
using namespace SectionDefaults;

void TForm3::N15Click() {
  repaint();  // also wipes a focus outline
  Kind kind;
  int k = 0;
  if (!ControlFamilies::find(CurrentControlSection, kind, k)) return;
  if (kind != Kind::MainButton && kind != Kind::SubButton) return;
  const bool main = kind == Kind::MainButton;
  const int n = ControlFamilies::family(kind).count;
  const QString s = CurrentControlSection;
  // From the highest number down: refused while the next higher one shows.
  if (k < n && ControlFamilies::shown(ControlFamilies::control(kind, k + 1))) {
    Services::messages().beep();
    const QString name = main ? QStringLiteral("Sbutton") : QStringLiteral("Button");
    const QString order = k == 1 ? QStringLiteral("先删除%1%2...最后删除%1%3").arg(name).arg(n).arg(k)
                                 : QStringLiteral("先删除%1%2...才能删除%1%3").arg(name).arg(n).arg(k);
    Services::messages().show(QStringLiteral("请按顺序从大到小删除按钮！\n") + order);
    return;
  }
  UndoBackup::take();
  IniFile& ini = writableProject();
  auto* b = static_cast<SpeedButton*>(ControlFamilies::control(kind, k));
  b->hide();
  resetButtonStart(ini, s, b);
  // Main buttons 5..10 keep the section's own spelling.
  const QString caption = main ? (k <= 4 ? QStringLiteral("Sbutton%1").arg(k) : s) : QStringLiteral("Button%1").arg(k);
  put(ini, s, "caption", caption);
  put(ini, s, "top", QStringLiteral("0"));
  put(ini, s, "left", QStringLiteral("0"));
  put(ini, s, "height", QStringLiteral("40"));
  put(ini, s, "width", QStringLiteral("80"));
  put(ini, s, "picture", QStringLiteral("false"));
  ini.WriteBool(s, QStringLiteral("flat"), false);
  putFontValues(ini, s, kButtonFont);
  put(ini, s, "visible", QStringLiteral("false"));
  b->setFlat(false);
  resetButtonFont(ini, s, b, main);
  if (Form7 && k == n) (main ? Form7->SpeedButton1 : Form7->SpeedButton2)->setEnabled(true);
}
