// "删除" of the main window's buttons (TForm3.N15Click), for all 48 buttons:
// the button is hidden and its section reset to the values of an unplaced
// button with `visible` "false". Main and sub buttons go from the highest of
// their family down. Also run by the designer's and the palette's deletes,
// which may pass any section: a section of another kind, or a refused delete,
// writes nothing. CurrentControlSection is read, never written.
#include "album_files/ini_file.h"
#include "designer/palette_window.h"
#include "designer/section_defaults.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "editing/property_commands.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "player/link_commands.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "player/window_adjust.h"

using ControlSections::Family;
using ControlSections::Row;
using namespace SectionDefaults;

namespace {

// The control's own Visible, whether or not the window shows.
bool hidden(const QWidget* w) { return !w || w->isHidden(); }

// The refusal while the next higher button of the family shows.
QString refusal(const Row& row) {
  const bool main = row.family == Family::MainButton;
  const QString name = main ? QStringLiteral("Sbutton") : QStringLiteral("Button");
  const int top = main ? 10 : 20;
  const QString order = row.index == 1 ? QStringLiteral("先删除%1%2...最后删除%1%3")
                                       : QStringLiteral("先删除%1%2...才能删除%1%3");
  return QStringLiteral("请按顺序从大到小删除按钮！\n") + order.arg(name).arg(top).arg(row.index);
}

QString defaultLine(const QString& section) {
  if (section == QLatin1String("htm")) return QString::fromLatin1(LinkCommands::kDefaultHomePage);
  if (section == QLatin1String("mail")) return QString::fromLatin1(LinkCommands::kDefaultMail);
  return QString();
}

}  // namespace

void TForm3::N15Click() {
  repaint();  // also wipes a focus outline
  const Row* row = PropertyCommands::selectedButton();
  auto* b = row ? qobject_cast<SpeedButton*>(ControlSections::control(*this, *row)) : nullptr;
  if (!b) return;
  const QString& s = row->section;
  if (const Row* next = ControlSections::nextInFamily(*row)) {
    if (!hidden(ControlSections::control(*this, *next))) {
      Services::messages().beep();
      Services::messages().show(refusal(*row));
      return;
    }
  }
  UndoBackup::take();
  IniFile& ini = writableProject();
  if (s == QLatin1String("formbutton")) {
    if (WindowAdjustState == 1) SpeedButton46Click();
    if (hidden(Image60) && hidden(Label48)) {
      ini.WriteBool(QStringLiteral("form20"), QStringLiteral("right"), false);
      ini.WriteBool(QStringLiteral("form20"), QStringLiteral("down"), false);
    }
  }
  b->hide();
  resetButtonStart(ini, s, b, defaultLine(s));
  put(ini, s, "caption", row->defaultCaption);
  put(ini, s, "top", QStringLiteral("0"));
  put(ini, s, "left", QStringLiteral("0"));
  ini.WriteInteger(s, QStringLiteral("height"), row->resetHeight);
  ini.WriteInteger(s, QStringLiteral("width"), row->resetWidth);
  put(ini, s, "picture", QStringLiteral("false"));
  ini.WriteBool(s, QStringLiteral("flat"), false);
  putFontValues(ini, s, kButtonFont);
  put(ini, s, "visible", QStringLiteral("false"));
  b->setFlat(false);
  resetButtonFont(ini, s, b, row->family == Family::MainButton);

  if (s == QLatin1String("seebutton") && (hidden(Image61) || hidden(Label49))) SpeedButton48Click();
  if (Form7 && s == QLatin1String("sbutton10")) Form7->SpeedButton1->setEnabled(true);
  if (Form7 && s == QLatin1String("button20")) Form7->SpeedButton2->setEnabled(true);
}
