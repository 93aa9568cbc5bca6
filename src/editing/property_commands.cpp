/*
 * Connects the property items of the popup menus to their commands and holds the steps those
 * commands share. connectItems finds or makes the items; a chosen item runs a TForm3 handler,
 * which forwards to the PropertyCommands function of the same name. The commands find their target
 * through CurrentControlSection, so it must be set before one runs. A file pick travels through
 * the shared PickedFileName and ChosenFileRelative and the form's Edit9 and Edit10, which are
 * filled before Button9Click is called.
 */
#include "editing/property_commands.h"

#include <QAction>
#include <QMenu>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/property_window.h"
#include "editing/editing_state.h"
#include "editing/import_check.h"
#include "editing/menu_items.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "windows/rim_window.h"

namespace PropertyCommands {

using ControlSections::Row;

namespace {

// Gives nullptr both for a section without a row and for a control of another kind, so callers
// need a single null test.
const Row* selectedOf(bool (*kind)(const Row&)) {
  const Row* row = ControlSections::bySection(CurrentControlSection);
  return row && kind(*row) ? row : nullptr;
}

const char kSoundFilter[] = "Sound files(*.wav *.mp3)|*.wav;*.mp3|all files(*.*)|*.*";

}  // namespace

const Row* selectedButton() { return selectedOf(&ControlSections::isButton); }
const Row* selectedPicture() { return selectedOf(&ControlSections::isPicture); }
const Row* selectedTitle() { return selectedOf(&ControlSections::isTitle); }

// A missing item counts as unticked, so a command then takes its "off" path.
bool ticked(const QAction* item) { return item && item->isChecked(); }

// Unticked, the key is emptied; ticked, a file is picked and imported. A cancelled pick leaves the
// stored sound as it was.
void pickSound(TForm3& form, const Row* row, const QString& key, bool tick) {
  if (form.Edit10) form.Edit10->setText(key);
  if (!row || !row->cursorAndSounds) return;
  // A cancelled pick never imports an earlier choice.
  struct ClearPick {
    // Runs on every way out, including an exception from the import.
    ~ClearPick() { PickedFileName.clear(); }
  } clearPick;
  IniFile& project = writableProject();
  if (!tick) {
    UndoBackup::take();
    project.WriteString(row->section, key, QString());
    return;
  }
  PickedFileName = Services::pickers().openFile(QString(), Playback::programFolder(), QString::fromLatin1(kSoundFilter));
  if (PickedFileName.isEmpty()) return;
  // Cuts the base folder off the front: with a length of 9, "D:/Album/a.wav" becomes "a.wav".
  ChosenFileRelative = PickedFileName.mid(BaseFolderLength);
  if (form.Edit9) form.Edit9->setText(row->section);
  UndoBackup::take();
  form.Button9Click();
  // The key is read back after the import, and a value that names no existing file is replaced by
  // an empty one.
  if (!Playback::mediaExists(project.ReadString(row->section, key, QString())))
    project.WriteString(row->section, key, QString());
}

void showPropertyDialog() {
  if (!Form4) throw Error(QStringLiteral("The property dialog is not available"));
  DialogFrame::open(Form4);
}

namespace {

using Handler = void (TForm3::*)();

struct Command {
  const char* menu;  // "PopupMenu3" / "PopupMenu4"
  const char* name;
  const char* caption;
  bool autoCheck;
  Handler handler;
};

// The menu, caption and autoCheck values matter just for an item that has to be made; an existing
// item keeps its own.
const Command kCommands[] = {
    {"PopupMenu3", "N10", "一般设置", false, &TForm3::N10Click},
    {"PopupMenu3", "N9", "加入图像", true, &TForm3::N9Click},
    {"PopupMenu3", "N27", "点击音效", true, &TForm3::N27Click},
    {"PopupMenu3", "N26", "经过音效", true, &TForm3::N26Click},
    {"PopupMenu3", "N12", "自动大小", true, &TForm3::N12Click},
    {"PopupMenu3", "N28", "自动缩放", true, &TForm3::N28Click},
    {"PopupMenu3", "N25", "手形鼠标", true, &TForm3::N25Click},
    {"PopupMenu3", "N11", "透明", true, &TForm3::N11Click},
    {"PopupMenu4", "N32", "一般设置", false, &TForm3::N32Click},
    {"PopupMenu4", "N33", "字体设置", false, &TForm3::N33Click},
    {"PopupMenu4", "N34", "转换字体", false, &TForm3::N34Click},
    {"PopupMenu4", "N36", "点击音效", true, &TForm3::N36Click},
    {"PopupMenu4", "N41", "自动大小", true, &TForm3::N41Click},
    {"PopupMenu4", "N37", "手形鼠标", true, &TForm3::N37Click},
    {"PopupMenu4", "N38", "透明", true, &TForm3::N38Click},
    {"PopupMenu2", "N6", "设置边框", false, &TForm3::N6Click},
};

}  // namespace

void connectItems(TForm3& form) {
  // The mark on the form makes a second call harmless; connecting twice would run a command twice
  // for one click.
  if (form.property("propertyCommandsConnected").toBool()) return;
  form.setProperty("propertyCommandsConnected", true);
  for (const Command& c : kCommands) {
    QAction* item = MenuItems::find(&form, QString::fromLatin1(c.name));
    if (!item) {
      item = MenuItems::ensure(&form, c.name, QString::fromUtf8(c.caption), c.autoCheck);
      if (auto* menu = form.findChild<QMenu*>(QString::fromLatin1(c.menu))) menu->addAction(item);
    }
    TForm3* f = &form;
    const Handler handler = c.handler;
    // Qt switches a checkable action before it emits triggered, so the handlers read the new tick.
    // The pointer and handler are captured by value because the lambda outlives the loop.
    QObject::connect(item, &QAction::triggered, &form, [f, handler] { guard([&] { (f->*handler)(); }); });
  }
}

}  // namespace PropertyCommands

// The named handlers of the main window.
void TForm3::N9Click() { PropertyCommands::N9Click(*this); }
void TForm3::N10Click() { PropertyCommands::N10Click(*this); }
void TForm3::N11Click() { PropertyCommands::N11Click(*this); }
void TForm3::N12Click() { PropertyCommands::N12Click(*this); }
void TForm3::N25Click() { PropertyCommands::N25Click(*this); }
void TForm3::N26Click() { PropertyCommands::N26Click(*this); }
void TForm3::N27Click() { PropertyCommands::N27Click(*this); }
void TForm3::N28Click() { PropertyCommands::N28Click(*this); }
void TForm3::N32Click() { PropertyCommands::N32Click(*this); }
void TForm3::N33Click() { PropertyCommands::N33Click(*this); }
void TForm3::N34Click() { PropertyCommands::N34Click(*this); }
void TForm3::N36Click() { PropertyCommands::N36Click(*this); }
void TForm3::N37Click() { PropertyCommands::N37Click(*this); }
void TForm3::N38Click() { PropertyCommands::N38Click(*this); }
void TForm3::N41Click() { PropertyCommands::N41Click(*this); }
void TForm3::N6Click() { PropertyCommands::N6Click(*this); }
// This and the five forwarders after it have no row in kCommands, so connectItems does not connect
// them.
void TForm3::N14Click() { PropertyCommands::N14Click(*this); }
void TForm3::N16Click() { PropertyCommands::N16Click(*this); }
void TForm3::N17Click() { PropertyCommands::N17Click(*this); }
void TForm3::N18Click() { PropertyCommands::N18Click(*this); }
void TForm3::N21Click() { PropertyCommands::N21Click(*this); }
void TForm3::N22Click() { PropertyCommands::N22Click(*this); }

// Shows the newly stored picture and, if that throws an Error, puts the key back to its state
// before the command. The caller must read before and hadKey ahead of the import.
void PropertyCommands::showStoredPicture(const QString& section, const QString& stored, const QString& before,
                                         bool hadKey, const std::function<void(const QString& path)>& show) {
  try {
    show(Playback::mediaPath(stored));
  } catch (const Error&) {
    if (stored != before) {
      IniFile& project = writableProject();
      // A key that was absent is deleted, not written empty, so that ValueExists and the read
      // defaults answer as they did before.
      if (hadKey)
        project.WriteString(section, "picture", before);
      else
        project.DeleteKey(section, "picture");
    }
    // Passed on after the rollback so that the failure still reaches the caller.
    throw;
  }
}
