// Property commands of the main window's picture menu PopupMenu3: "透明" /
// "自动居中" (N11), "自动大小" (N12), "手形鼠标" (N25), "自动缩放" (N28),
// "加入图像" (N9), "点击音效" (N27), "经过音效" (N26) and "一般设置" (N10), on the
// picture CurrentControlSection names. The flags are set on the live picture
// first and each key is written as read back from it.
#include <QAction>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "dialogs/property_window.h"
#include "editing/editing_state.h"
#include "editing/import_check.h"
#include "editing/menu_items.h"
#include "editing/property_commands.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

using ControlSections::Row;
using PropertyCommands::selectedPicture;
using PropertyCommands::ticked;

namespace {

Image* imageOf(TForm3& form, const Row& row) { return qobject_cast<Image*>(ControlSections::control(form, row)); }

bool itemTicked(TForm3& form, const char* name) { return ticked(MenuItems::find(&form, QString::fromLatin1(name))); }

const char kPictureFilter[] = "Picture files(*.jpg *.bmp)|*.jpg;*.bmp|All files(*.*)|*.*";
const char kGifPictureFilter[] = "Picture files(*.jpg *.bmp *.gif)|*.jpg;*.bmp;*.gif|All files(*.*)|*.*";

}  // namespace

// "透明"; on allpic "自动居中", which centres its picture and leaves its
// transparency alone. Both are stored in `transparent`.
void PropertyCommands::N11Click(TForm3& form) {
  const Row* row = selectedPicture();
  Image* p = row ? imageOf(form, *row) : nullptr;
  if (!p) return;
  const bool on = itemTicked(form, "N11");
  const bool centre = row->section == QLatin1String("allpic");
  if (centre)
    p->setCenter(on);
  else
    p->setTransparent(on);
  UndoBackup::take();
  writableProject().WriteBool(row->section, "transparent", centre ? p->center() : p->transparent());
}

// "自动大小": on, the picture takes its picture's size; off, the stored height
// and then width come back (the table's fallback for a missing key). Only
// `autosize` is written.
void PropertyCommands::N12Click(TForm3& form) {
  const Row* row = selectedPicture();
  Image* p = row ? imageOf(form, *row) : nullptr;
  if (!p) return;
  IniFile& project = writableProject();
  if (itemTicked(form, "N12")) {
    p->setAutoSize(true);
  } else {
    p->setAutoSize(false);
    p->setHeight(project.ReadInteger(row->section, "height", row->fallbackHeight));
    p->setWidth(project.ReadInteger(row->section, "width", row->fallbackWidth));
  }
  UndoBackup::take();
  project.WriteBool(row->section, "autosize", p->autoSize());
}

// "手形鼠标": the pointing hand (-21) or the default pointer (0), for the 47
// pictures the menu offers it on.
void PropertyCommands::N25Click(TForm3& form) {
  const Row* row = selectedPicture();
  Image* p = row && row->cursorAndSounds ? imageOf(form, *row) : nullptr;
  if (!p) return;
  p->setCursorNumber(itemTicked(form, "N25") ? -21 : 0);
  UndoBackup::take();
  writableProject().WriteInteger(row->section, "cursor", p->cursorNumber());
}

// "自动缩放": proportional drawing; `proportional` as the picture has it.
void PropertyCommands::N28Click(TForm3& form) {
  const Row* row = selectedPicture();
  Image* p = row ? imageOf(form, *row) : nullptr;
  if (!p) return;
  p->setProportional(itemTicked(form, "N28"));
  UndoBackup::take();
  writableProject().WriteBool(row->section, "proportional", p->proportional());
}

// "加入图像". Ticked: a picked picture goes through the import check; what the
// key holds then is shown when it names a file, else the default is written
// and the picture left as it is. A file that cannot be shown is reported,
// `picture` goes back to its value before the command and the picture keeps
// what it showed. Unticked: the default is written and, for the pictures whose
// restore shows it, loaded from the program folder. Only `picture` is written.
void PropertyCommands::N9Click(TForm3& form) {
  if (form.Edit10) form.Edit10->setText(QStringLiteral("picture"));
  const Row* row = selectedPicture();
  Image* p = row ? imageOf(form, *row) : nullptr;
  if (!p) return;
  struct ClearPick {
    ~ClearPick() { PickedFileName.clear(); }
  } clearPick;
  IniFile& project = writableProject();
  const QString& s = row->section;
  if (!itemTicked(form, "N9")) {
    UndoBackup::take();
    project.WriteString(s, "picture", row->picture);
    if (row->restoreShows) p->loadFromFile(AlbumPath::resolve(Playback::programFolder(), row->picture));
    return;
  }
  PickedFileName = Services::pickers().openFile(
      QString(), Playback::programFolder(), QString::fromLatin1(row->gifFilter ? kGifPictureFilter : kPictureFilter));
  if (!PickedFileName.isEmpty()) ChosenFileRelative = PickedFileName.mid(BaseFolderLength);
  if (form.Edit9) form.Edit9->setText(s);
  const QString before = project.ReadString(s, "picture", QString());
  const bool hadKey = project.ValueExists(s, "picture");
  if (!PickedFileName.isEmpty()) {
    UndoBackup::take();
    form.Button9Click();
  }
  const QString stored = project.ReadString(s, "picture", QString());
  if (!Playback::mediaExists(stored)) {
    UndoBackup::take();
    project.WriteString(s, "picture", row->picture);
    return;
  }
  showStoredPicture(s, stored, before, hadKey, [p](const QString& path) { p->loadFromFile(path); });
}

void PropertyCommands::N27Click(TForm3& form) {
  PropertyCommands::pickSound(form, selectedPicture(), QStringLiteral("sound"), itemTicked(form, "N27"));
}

void PropertyCommands::N26Click(TForm3& form) {
  PropertyCommands::pickSound(form, selectedPicture(), QStringLiteral("sound2"), itemTicked(form, "N26"));
}

// "一般设置": the property dialog on the picture's live size and place, its
// "标题" page hidden. A section that names no picture opens nothing. Writes
// nothing.
void PropertyCommands::N10Click(TForm3& form) {
  const Row* row = selectedPicture();
  Image* p = row ? imageOf(form, *row) : nullptr;
  if (!p || !Form4) return;
  Form4->SetCaption(row->propertyId);
  Form4->Edit1->setText(QString::number(p->height()));
  Form4->Edit2->setText(QString::number(p->width()));
  Form4->Edit3->setText(QString::number(p->top()));
  Form4->Edit4->setText(QString::number(p->left()));
  if (Form4->TabSheet2) Form4->TabSheet2->hide();
  PropertyCommands::showPropertyDialog();
}
