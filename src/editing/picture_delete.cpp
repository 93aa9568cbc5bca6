// "删除" of the main window's pictures (TForm3.N23Click), for all 58 pictures
// of the picture menu: the picture is hidden and its section reset to its
// default picture, its group's size, no sounds and every flag off, with
// `visible` "false". Numbered pictures go from the highest of their family
// down. Also run by the designer's and the palette's deletes, which may pass
// any section: a section of another kind, or a refused delete, writes nothing.
#include <QAction>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "editing/property_commands.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "player/link_commands.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/window_adjust.h"
#include "project/project_state.h"

using ControlSections::Family;
using ControlSections::Row;

namespace {

// The control's own Visible, whether or not the window shows.
bool hidden(const QWidget* w) { return !w || w->isHidden(); }

}  // namespace

void TForm3::N23Click() {
  repaint();
  const Row* row = PropertyCommands::selectedPicture();
  auto* p = row ? qobject_cast<Image*>(ControlSections::control(*this, *row)) : nullptr;
  if (!p) return;
  const QString& s = row->section;
  const bool decoration = row->family == Family::DecorationPicture;
  if (const Row* next = ControlSections::nextInFamily(*row)) {
    if (!hidden(ControlSections::control(*this, *next))) {
      Services::messages().beep();
      Services::messages().show(decoration ? QStringLiteral("请按顺序从大到小删除控件！\n先删除Pic5...才能删除Pic1")
                                           : QStringLiteral("请按顺序从大到小删除控件！\n先删除Picture20...才能删除Picture1"));
      return;
    }
  }
  UndoBackup::take();
  IniFile& ini = writableProject();
  if (s == QLatin1String("formpic")) {
    if (WindowAdjustState == 1) Image60Click();
    if (hidden(SpeedButton46) && hidden(Label48)) {
      ini.WriteBool(QStringLiteral("form20"), QStringLiteral("right"), false);
      ini.WriteBool(QStringLiteral("form20"), QStringLiteral("down"), false);
    }
  }
  if (s == QLatin1String("changeforpic")) {
    if (Timer2) Timer2->setEnabled(false);
    ChangeImageIndex = 0;
  }
  p->hide();
  ini.WriteInteger(s, "top", 0);
  ini.WriteInteger(s, "left", 0);
  ini.WriteInteger(s, "height", row->resetHeight);
  ini.WriteInteger(s, "width", row->resetWidth);
  if (s == QLatin1String("mailforpic")) ini.WriteString(s, "line", QString::fromLatin1(LinkCommands::kDefaultMail));
  if (s == QLatin1String("htmforpic"))
    ini.WriteString(s, "line", QString::fromLatin1(LinkCommands::kDefaultHomePage));
  ini.WriteString(s, "picture", row->picture);
  const bool standard = !decoration;
  if (standard && s != QLatin1String("changeforpic")) ini.WriteString(s, "picture2", row->picture2);
  // A missing or damaged default picture is reported and the reset goes on,
  // so the section is never left half reset.
  try {
    p->loadFromFile(AlbumPath::resolve(Playback::programFolder(), row->picture));
  } catch (const Error& e) {
    Services::messages().showError(e.message());
  }
  ini.WriteString(s, "visible", QStringLiteral("false"));
  ini.WriteBool(s, "autosize", false);
  ini.WriteBool(s, "transparent", false);
  ini.WriteBool(s, "Stretch", false);
  if (standard) {
    ini.WriteInteger(s, "cursor", 0);
    ini.WriteString(s, "sound", QString());
    ini.WriteString(s, "sound2", QString());
    ini.WriteBool(s, "proportional", false);
    p->setProportional(false);
    p->setCursorNumber(0);
  }
  p->setAutoSize(false);
  p->setTransparent(false);
  p->setHeight(row->resetHeight);
  p->setWidth(row->resetWidth);
  if (N12) N12->setChecked(false);
  if (N9) N9->setChecked(false);
}
