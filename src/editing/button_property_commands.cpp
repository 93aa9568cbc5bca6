// Property commands of the main window's button menu PopupMenu1: "透明"
// (N17), "手形鼠标" (N21), "字体设置" (N16), "一般设置" (N14), "加入图片" (N18)
// and "点击音效" (N22), on the button CurrentControlSection names (one of the
// 48). The flat look, the cursor and the font go onto the live button first
// and each key is written as read back from it. "一般设置" only opens the
// property dialog; its OK writes.
#include <QAction>
#include <QComboBox>

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "dialogs/property_window.h"
#include "editing/editing_state.h"
#include "editing/import_check.h"
#include "editing/menu_items.h"
#include "editing/property_commands.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/font_pick.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/font_keys.h"

using ControlSections::Row;
using PropertyCommands::selectedButton;
using PropertyCommands::ticked;

namespace {

SpeedButton* buttonOf(TForm3& form, const Row* row) {
  return row ? qobject_cast<SpeedButton*>(ControlSections::control(form, *row)) : nullptr;
}

bool itemTicked(TForm3& form, const char* name) { return ticked(MenuItems::find(&form, QString::fromLatin1(name))); }

const char kBitmapFilter[] = "Bmp files(*.bmp)|*.bmp";
const QString kNoPicture = QStringLiteral("false");

}  // namespace

// "透明": the flat look from the mark; `flat` "1"/"0".
void PropertyCommands::N17Click(TForm3& form) {
  const Row* row = selectedButton();
  SpeedButton* b = buttonOf(form, row);
  if (!b) return;
  b->setFlat(itemTicked(form, "N17"));
  UndoBackup::take();
  writableProject().WriteBool(row->section, "flat", b->flat());
}

// "手形鼠标": the pointing hand (-21) or the default pointer (0).
void PropertyCommands::N21Click(TForm3& form) {
  const Row* row = selectedButton();
  SpeedButton* b = buttonOf(form, row);
  if (!b) return;
  b->setCursorNumber(itemTicked(form, "N21") ? -21 : 0);
  UndoBackup::take();
  writableProject().WriteInteger(row->section, "cursor", b->cursorNumber());
}

// "字体设置": the font picker on the button's live font; OK puts the chosen
// font on the button (its character set kept) and writes the nine font keys
// from it. The click font ("2" keys) is never touched.
void PropertyCommands::N16Click(TForm3& form) {
  const Row* row = selectedButton();
  SpeedButton* b = buttonOf(form, row);
  if (!b) return;
  VclFont font = b->fontProps();
  if (!FontPick::pick(font)) return;
  b->setFontProps(font);
  UndoBackup::take();
  FontKeys::write(writableProject(), row->section, b->fontProps());
}

// "一般设置": the property dialog on the button's live glyph layout, size,
// place, font colour and caption, titled with the button's id ("Sbutton4",
// "PageButton2", "htm"). A section that names no button opens nothing.
// Writes nothing and leaves the dialog's page as its last close put it.
void PropertyCommands::N14Click(TForm3& form) {
  const Row* row = selectedButton();
  SpeedButton* b = buttonOf(form, row);
  if (!b || !Form4) return;
  Form4->SetCaption(row->propertyId);
  Form4->ComboBox1->setCurrentIndex(b->layout());
  Form4->Edit1->setText(QString::number(b->height()));
  Form4->Edit2->setText(QString::number(b->width()));
  Form4->Edit3->setText(QString::number(b->top()));
  Form4->Edit4->setText(QString::number(b->left()));
  Form4->Shape1->setBrushColor(b->fontProps().color());
  Form4->Edit5->setText(b->caption());
  PropertyCommands::showPropertyDialog();
}

// "加入图片". Ticked: a picked bitmap goes through the import check; what
// `picture` holds then is shown as the glyph when it names a file, else
// "false" is written and the glyph left as it is. A file that cannot be shown
// is reported, `picture` goes back to its value before the command and the
// glyph stays. Unticked: "false", and the button shows without a glyph.
void PropertyCommands::N18Click(TForm3& form) {
  // A cancelled pick never imports an earlier choice, also after an error.
  PickedFileName.clear();
  struct ClearPick {
    ~ClearPick() { PickedFileName.clear(); }
  } clearPick;
  if (form.Edit10) form.Edit10->setText(QStringLiteral("picture"));
  const Row* row = selectedButton();
  SpeedButton* b = buttonOf(form, row);
  if (!b) return;
  const QString& s = row->section;
  IniFile& project = writableProject();
  UndoBackup::Scope command;
  if (!itemTicked(form, "N18")) {
    UndoBackup::take();
    project.WriteString(s, "picture", kNoPicture);
    b->hide();
    b->clearGlyph();
    b->show();
    return;
  }
  PickedFileName = Services::pickers().openFile(QString(), Playback::programFolder(), QString::fromLatin1(kBitmapFilter));
  const bool hadKey = project.ValueExists(s, "picture");
  const QString before = project.ReadString(s, "picture", QString());
  if (!PickedFileName.isEmpty()) {
    ChosenFileRelative = PickedFileName.mid(BaseFolderLength);
    if (form.Edit9) form.Edit9->setText(s);
    UndoBackup::take();
    form.Button9Click();
  }
  const QString stored = project.ReadString(s, "picture", QString());
  if (!Playback::mediaExists(stored)) {
    if (stored != kNoPicture) {
      UndoBackup::take();
      project.WriteString(s, "picture", kNoPicture);
    }
    return;
  }
  showStoredPicture(s, stored, before, hadKey, [b](const QString& path) { b->setGlyphFromFile(path); });
}

// "点击音效": [section] `sound` only; the live button is not touched.
void PropertyCommands::N22Click(TForm3& form) {
  PropertyCommands::pickSound(form, selectedButton(), QStringLiteral("sound"), itemTicked(form, "N22"));
}
