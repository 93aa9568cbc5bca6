// Property commands of the main window's title menu PopupMenu4: "自动大小"
// (N41), "手形鼠标" (N37), "透明" (N38), "点击音效" (N36), "一般设置" (N32),
// "字体设置" (N33) and "转换字体" (N34), on the title CurrentControlSection
// names. The flags and fonts are set on the live title first and each key is
// written as read back from it.
#include <QAction>
#include <QComboBox>

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "dialogs/property_window.h"
#include "editing/menu_items.h"
#include "editing/property_commands.h"
#include "platform/controls.h"
#include "platform/font_pick.h"
#include "platform/services.h"
#include "platform/vcl_font.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/font_keys.h"
#include "project/project_keys.h"

using ControlSections::Row;
using PropertyCommands::selectedTitle;
using PropertyCommands::ticked;

namespace {

Label* labelOf(TForm3& form, const Row& row) { return qobject_cast<Label*>(ControlSections::control(form, row)); }

bool itemTicked(TForm3& form, const char* name) { return ticked(MenuItems::find(&form, QString::fromLatin1(name))); }

// "字体设置" (suffix "") and "转换字体" (suffix "2"): the font dialog opens on
// the title's stored font of that kind, as the restorer and the hover step
// read it (a title usually shows its hover font when its menu opens). OK gives
// the title the chosen font (keeping its character set) and writes the nine
// keys from it.
void chooseFont(TForm3& form, const QString& suffix) {
  const Row* row = selectedTitle();
  Label* title = row ? labelOf(form, *row) : nullptr;
  if (!title || (!suffix.isEmpty() && !row->cursorAndSounds)) return;
  IniFile& project = writableProject();
  VclFont font = title->fontProps();
  FontKeys::applyLook(ProjectKeys(project), row->section, font, suffix);
  if (!FontPick::pick(font)) return;
  title->setFontProps(font);
  UndoBackup::take();
  FontKeys::write(project, row->section, title->fontProps(), suffix);
}

}  // namespace

// "自动大小": on, the title sizes to its caption; off, it keeps its size.
void PropertyCommands::N41Click(TForm3& form) {
  const Row* row = selectedTitle();
  Label* title = row ? labelOf(form, *row) : nullptr;
  if (!title) return;
  title->setAutoSize(itemTicked(form, "N41"));
  UndoBackup::take();
  writableProject().WriteBool(row->section, "autosize", title->autoSize());
}

// "手形鼠标": the pointing hand (-21) or the default pointer (0); not on the
// page-number title.
void PropertyCommands::N37Click(TForm3& form) {
  const Row* row = selectedTitle();
  Label* title = row && row->cursorAndSounds ? labelOf(form, *row) : nullptr;
  if (!title) return;
  title->setCursorNumber(itemTicked(form, "N37") ? -21 : 0);
  UndoBackup::take();
  writableProject().WriteInteger(row->section, "cursor", title->cursorNumber());
}

// "透明": the title's background is not painted.
void PropertyCommands::N38Click(TForm3& form) {
  const Row* row = selectedTitle();
  Label* title = row ? labelOf(form, *row) : nullptr;
  if (!title) return;
  title->setTransparent(itemTicked(form, "N38"));
  UndoBackup::take();
  writableProject().WriteBool(row->section, "transparent", title->transparent());
}

// "点击音效": [section] `sound` only; titles have no hover sound.
void PropertyCommands::N36Click(TForm3& form) {
  PropertyCommands::pickSound(form, selectedTitle(), QStringLiteral("sound"), itemTicked(form, "N36"));
}

void PropertyCommands::N33Click(TForm3& form) { chooseFont(form, QString()); }
void PropertyCommands::N34Click(TForm3& form) { chooseFont(form, QStringLiteral("2")); }

// "一般设置": the property dialog in its title layout on the title's live size,
// place, colour (system colours kept) and caption. A section that names no
// title opens nothing. Writes nothing.
void PropertyCommands::N32Click(TForm3& form) {
  const Row* row = selectedTitle();
  Label* title = row ? labelOf(form, *row) : nullptr;
  if (!title || !Form4) return;
  if (Form4->ComboBox1) Form4->ComboBox1->hide();
  if (auto* caption = Form4->findChild<Label*>(QStringLiteral("Label6"))) caption->setCaption(QStringLiteral("背景色："));
  Form4->Shape1->setLeft(88);
  Form4->SetCaption(row->propertyId);
  Form4->Edit1->setText(QString::number(title->height()));
  Form4->Edit2->setText(QString::number(title->width()));
  Form4->Edit3->setText(QString::number(title->top()));
  Form4->Edit4->setText(QString::number(title->left()));
  Form4->Shape1->setBrushColor(title->color());
  Form4->Edit5->setText(title->caption());
  PropertyCommands::showPropertyDialog();
}
