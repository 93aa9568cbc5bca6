/*
 * Builds an album dialog with two link titles and an OK button from a table of rows, and adds a
 * popup menu for changing the titles. The base class receives the table first, and the constructor
 * then finds the finished controls by name and connects them. Clicks on a title play its sound
 * and, in play mode, open its link, while menu commands are passed to shared dialog commands along
 * with this dialog. Hover state lives in a shared flag array, indexed by each row.
 */
#include "windows/about_window.h"

#include <QAction>
#include <QMenu>

#include "album_files/ini_file.h"
#include "platform/error.h"
#include "player/address_links.h"
#include "player/hover_state.h"
#include "player/project_ini.h"
#include "project/font_keys.h"
#include "project/project_keys.h"
#include "windows/dialog_commands.h"
#include "windows/settings_file.h"

TForm14* Form14 = nullptr;

namespace {

// In each row the first field is the section and the second the object name. The constructor looks
// controls up by that name, so a name changed here must change there too.
AlbumDialog::Traits aboutTraits() {
  AlbumDialog::Traits t;
  t.name = QStringLiteral("Form14");
  t.className = QStringLiteral("TForm14");
  t.windowSection = QStringLiteral("form14");
  t.okSection = QStringLiteral("ok2");
  t.frameCaption = QStringLiteral("Form14Shape");
  t.settingsTab = 5;
  t.settingsCaption = QStringLiteral("关于窗体设置");
  // One row a control, with its mouse handlers (AlbumDialog::ControlMouseDown,
  // ControlMouseMove and ControlMouseUp walk the rows).
  t.controls = {
      // Label39MouseDown, Label39MouseMove, Label39MouseUp
      {"mailii", "Label39", DialogControl::Title, 17, 73, "给我写信", nullptr, 96, "给我写信按钮", "给我写信"},
      // Label38MouseDown, Label38MouseMove, Label38MouseUp
      {"htmii", "Label38", DialogControl::Title, 17, 73, "我的主页", nullptr, 95, "我的主页按钮", "我的主页"},
      // SpeedButton1MouseDown, SpeedButton1MouseMove, SpeedButton1MouseUp
      {"ok2", "SpeedButton1", DialogControl::Button, 40, 80, "确  定", nullptr, -1, "确定按钮", "确  定"},
  };
  return t;
}

}  // namespace

TForm14::TForm14(QWidget* parent) : AlbumDialog(aboutTraits(), parent) {
  SetCaption(QStringLiteral("关于窗体"));
  SetClientWidth(183);
  SetClientHeight(280);
  // The base constructor has already run, so the controls named in the rows exist by now. A name
  // that matches no child would give null and break the connections below.
  SpeedButton1 = findChild<SpeedButton*>(QStringLiteral("SpeedButton1"));
  Label38 = findChild<Label*>(QStringLiteral("Label38"));
  Label39 = findChild<Label*>(QStringLiteral("Label39"));

  PopupMenu4 = new QMenu(this);
  PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
  // The items whose handlers read isChecked are created with true as the last argument.
  N29 = menuItem(PopupMenu4, "N29", QStringLiteral("移动"), true);
  N30 = menuItem(PopupMenu4, "N30", QString());
  N31 = menuItem(PopupMenu4, "N31", QStringLiteral("连接设置"));
  N32 = menuItem(PopupMenu4, "N32", QStringLiteral("一般设置"));
  N33 = menuItem(PopupMenu4, "N33", QStringLiteral("字体设置"));
  N34 = menuItem(PopupMenu4, "N34", QStringLiteral("转换字体"));
  N35 = menuItem(PopupMenu4, "N35", QString());
  N36 = menuItem(PopupMenu4, "N36", QStringLiteral("点击音效"), true);
  N41 = menuItem(PopupMenu4, "N41", QStringLiteral("自动大小"), true);
  N37 = menuItem(PopupMenu4, "N37", QStringLiteral("手形鼠标"), true);
  N38 = menuItem(PopupMenu4, "N38", QStringLiteral("透明"), true);
  N39 = menuItem(PopupMenu4, "N39", QString());
  N40 = menuItem(PopupMenu4, "N40", QStringLiteral("删除"));
  const struct {
    QAction* item;
    void (TForm14::*handler)();
  } commands[] = {{N31, &TForm14::N31Click}, {N32, &TForm14::N32Click}, {N33, &TForm14::N33Click},
                  {N34, &TForm14::N34Click}, {N36, &TForm14::N36Click}, {N37, &TForm14::N37Click},
                  {N38, &TForm14::N38Click}, {N41, &TForm14::N41Click}, {N40, &TForm14::N40Click}};
  // The handler pointer is copied into the lambda because the table is gone once the constructor
  // returns. Each command runs inside guard, like the direct clicks below.
  for (const auto& c : commands)
    connect(c.item, &QAction::triggered, this, [this, h = c.handler] { guard([&] { (this->*h)(); }); });
  for (Label* title : {Label38, Label39}) connectPopup(title, PopupMenu4, QStringLiteral("PopupMenu4"));

  connect(SpeedButton1, &SpeedButton::clicked, this, guarded([this] { SpeedButton1Click(); }));
  connect(Label38, &Control::clicked, this, guarded([this] { Label38Click(); }));
  connect(Label39, &Control::clicked, this, guarded([this] { Label39Click(); }));
  ResetAlbumControls();
}

void TForm14::SpeedButton1Click() { OkClick(); }

void TForm14::Label38Click() {
  // The sound plays in either mode; the address is read from the section's `line` and opened only
  // in play mode, so a title can be edited without opening its link. Label39Click works the same
  // way.
  ClickSound(QStringLiteral("htmii"));
  if (SettingsFile::playMode()) AddressLinks::openHomePage(SettingsFile::text(QStringLiteral("htmii"), QStringLiteral("line")));
}

void TForm14::Label39Click() {
  ClickSound(QStringLiteral("mailii"));
  if (SettingsFile::playMode()) AddressLinks::openMail(SettingsFile::text(QStringLiteral("mailii"), QStringLiteral("line")));
}

// Mouse moves repeat, so the flag lets the hover font be applied once: 1 means not yet applied,
// and it is set to 0 at the end. The row needs a valid hover entry, such as 95 or 96 for the
// titles; the button's -1 is no index.
void TForm14::titleHover(const DialogControl& row) {
  int& entry = HoverFlags[size_t(row.hoverEntry)];
  if (entry != 1) return;
  auto* title = static_cast<Label*>(control(row));
  VclFont font = title->fontProps();
  FontKeys::applyLook(ProjectKeys(settingsIni()), QString::fromLatin1(row.section), font, QStringLiteral("2"));
  title->setFontProps(font);
  entry = 0;
}

// Brings the ticks in line with the title before the menu is used. The sound tick comes from the
// settings file, where a non-empty `sound` means on; the others come from the label itself.
void TForm14::markTitleMenu(const DialogControl& row) {
  const auto* title = static_cast<const Label*>(control(row));
  N36->setChecked(!SettingsFile::text(QString::fromLatin1(row.section), QStringLiteral("sound")).isEmpty());
  // Only the hand and the arrow say something about the hand cursor.
  if (title->cursorNumber() == -21) N37->setChecked(true);
  // Another cursor number, such as 5, matches neither test and leaves the tick as it was.
  if (title->cursorNumber() == 0) N37->setChecked(false);
  N38->setChecked(title->transparent());
  N41->setChecked(title->autoSize());
}

void TForm14::N31Click() { DialogCommands::linkTarget(*this); }
void TForm14::N32Click() { DialogCommands::generalSettings(*this, DialogControl::Title); }
void TForm14::N33Click() { DialogCommands::font(*this, DialogControl::Title, false); }
void TForm14::N34Click() { DialogCommands::font(*this, DialogControl::Title, true); }
// Qt switches a checkable item before it emits triggered, so isChecked is already the state the
// user wants, not the previous one. The same holds for N37, N38 and N41.
void TForm14::N36Click() { DialogCommands::clickSound(*this, DialogControl::Title, N36->isChecked()); }
void TForm14::N37Click() { DialogCommands::handCursor(*this, DialogControl::Title, N37->isChecked()); }
void TForm14::N38Click() { DialogCommands::transparent(*this, N38->isChecked()); }
void TForm14::N41Click() { DialogCommands::autoSize(*this, N41->isChecked()); }
void TForm14::N40Click() { DialogCommands::remove(*this, DialogControl::Title); }
