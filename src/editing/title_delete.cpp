// "删除" of the main window's titles (TForm3.N40Click), for all 49 titles: the
// title is hidden and its section reset to its default caption, its group's
// size and auto size, the titles' colour and font, no sound, with `visible`
// "false". Numbered titles go from the highest of their family down. Also run
// by the designer's and the palette's deletes, which may pass any section: a
// section of another kind, or a refused delete, writes nothing.
#include "album_files/ini_file.h"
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

}  // namespace

void TForm3::N40Click() {
  repaint();
  const Row* row = PropertyCommands::selectedTitle();
  Label* title = row ? qobject_cast<Label*>(ControlSections::control(*this, *row)) : nullptr;
  if (!title) return;
  const QString& s = row->section;
  if (const Row* next = ControlSections::nextInFamily(*row)) {
    if (!hidden(ControlSections::control(*this, *next))) {
      Services::messages().beep();
      // The main titles say why; the sub titles only beep.
      if (row->family == Family::MainTitle)
        Services::messages().show(
            QStringLiteral("请按顺序从大到小删除标题！\n") +
            (row->index == 1 ? QStringLiteral("先删除Slabel10...最后删除Slabel1")
                             : QStringLiteral("先删除Slabel10...才能删除Slabel%1").arg(row->index)));
      return;
    }
  }
  UndoBackup::take();
  IniFile& ini = writableProject();
  if (s == QLatin1String("formlabel")) {
    if (WindowAdjustState == 1) Label48Click();
    if (hidden(Image60) && hidden(SpeedButton46)) {
      ini.WriteBool(QStringLiteral("form20"), QStringLiteral("right"), false);
      ini.WriteBool(QStringLiteral("form20"), QStringLiteral("down"), false);
    }
  }
  title->hide();
  title->setCursorNumber(0);
  if (s == QLatin1String("mailforlabel")) ini.WriteString(s, "line", QString::fromLatin1(LinkCommands::kDefaultMail));
  if (s == QLatin1String("htmforlabel"))
    ini.WriteString(s, "line", QString::fromLatin1(LinkCommands::kDefaultHomePage));
  ini.WriteInteger(s, QStringLiteral("color"), kTitleColour);
  ini.WriteBool(s, QStringLiteral("transparent"), false);
  ini.WriteBool(s, QStringLiteral("autosize"), row->resetAutoSize);
  put(ini, s, "sound", QString());
  put(ini, s, "cursor", QStringLiteral("0"));
  put(ini, s, "caption", row->defaultCaption);
  put(ini, s, "top", QStringLiteral("0"));
  put(ini, s, "left", QStringLiteral("0"));
  ini.WriteInteger(s, QStringLiteral("height"), row->resetHeight);
  ini.WriteInteger(s, QStringLiteral("width"), row->resetWidth);
  putFontValues(ini, s, kTitleFont);
  put(ini, s, "visible", QStringLiteral("false"));
  putNoStyles(ini, s);
  putHoverFont(ini, s, kTitleFont);
  VclFont font = title->fontProps();
  readBackFont(ini, s, font);
  title->setFontProps(font);
}
