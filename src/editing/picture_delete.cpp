// "删除" of the main window's pictures (TForm3.N23Click), for the main, sub and
// decoration pictures: the picture is hidden and its section reset to its
// default picture with `visible` "false".
#include "designer/control_families.h"
#include "designer/section_defaults.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/album_path.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "player/project_ini.h"
#include "player/main_window.h"
#include "player/playback_context.h"

using ControlFamilies::Kind;
using namespace SectionDefaults;

void TForm3::N23Click() {
  repaint();
  Kind kind;
  int k = 0;
  if (!ControlFamilies::find(CurrentControlSection, kind, k)) return;
  if (kind != Kind::MainPicture && kind != Kind::SubPicture && kind != Kind::DecorationPicture) return;
  const bool decoration = kind == Kind::DecorationPicture;
  const int n = ControlFamilies::family(kind).count;
  const QString s = CurrentControlSection;
  if (k < n && ControlFamilies::shown(ControlFamilies::control(kind, k + 1))) {
    Services::messages().beep();
    Services::messages().show(decoration ? QStringLiteral("请按顺序从大到小删除控件！\n先删除Pic5...才能删除Pic1")
                                         : QStringLiteral("请按顺序从大到小删除控件！\n先删除Picture20...才能删除Picture1"));
    return;
  }
  UndoBackup::take();
  IniFile& ini = writableProject();
  auto* c = static_cast<Image*>(ControlFamilies::control(kind, k));
  const QString picture = kind == Kind::MainPicture ? mainPicture(k)
                          : kind == Kind::SubPicture ? subPicture(k)
                                                     : decorationPicture();
  c->hide();
  put(ini, s, "top", QStringLiteral("0"));
  put(ini, s, "left", QStringLiteral("0"));
  put(ini, s, "height", QStringLiteral("48"));
  put(ini, s, "width", QStringLiteral("48"));
  put(ini, s, "picture", picture);
  if (!decoration) put(ini, s, "picture2", picture);
  c->loadFromFile(AlbumPath::resolve(Playback::programFolder(), picture));
  put(ini, s, "visible", QStringLiteral("false"));
  ini.WriteBool(s, QStringLiteral("autosize"), false);
  ini.WriteBool(s, QStringLiteral("transparent"), false);
  ini.WriteBool(s, QStringLiteral("Stretch"), false);
  if (!decoration) {
    put(ini, s, "cursor", QStringLiteral("0"));
    put(ini, s, "sound", QString());
    put(ini, s, "sound2", QString());
    ini.WriteBool(s, QStringLiteral("proportional"), false);
    c->setProportional(false);
    c->setCursorNumber(0);
  }
  c->setAutoSize(false);
  c->setTransparent(false);
  c->setHeight(48);
  c->setWidth(48);
}
