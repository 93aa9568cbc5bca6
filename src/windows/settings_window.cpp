/*
 * Sets up the system settings dialog from a table of six buttons and handles their clicks. The
 * table goes to the base class AlbumDialog, after which the constructor finds the buttons by
 * object name and connects them. A toggle first plays its click sound, stops there outside play
 * mode, and otherwise swaps its caption between the section's "caption" (on) and "caption2" (off)
 * and notes 1 or 2 in a shared state variable.
 */
#include "windows/settings_window.h"

#include <QAction>
#include <QMenu>

#include "album_files/album_path.h"
#include "album_files/attachment_files.h"
#include "app/start_state.h"
#include "editing/editing_state.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "windows/dialog_commands.h"
#include "windows/settings_file.h"

TForm15* Form15 = nullptr;

namespace {

// The first column is the settings section the click handlers name again, and the second is the
// object name the constructor searches for, so a change here must be repeated there. The four
// toggles have two captions; "ok" and "soft2" have nullptr for the second.
AlbumDialog::Traits settingsTraits() {
  AlbumDialog::Traits t;
  t.name = QStringLiteral("Form15");
  t.className = QStringLiteral("TForm15");
  t.windowSection = QStringLiteral("form15");
  t.okSection = QStringLiteral("ok");
  t.frameCaption = QStringLiteral("Form15Shape");
  t.settingsTab = 6;
  t.settingsCaption = QStringLiteral("系统窗体设置");
  // One row a control, with its mouse handlers (AlbumDialog::ControlMouseDown,
  // ControlMouseMove and ControlMouseUp walk the rows).
  t.controls = {
      // SpeedButton1MouseDown, SpeedButton1MouseMove, SpeedButton1MouseUp
      {"ok", "SpeedButton1", DialogControl::Button, 40, 80, "确  定", nullptr, -1, "确定按钮", "确  定"},
      // SpeedButton41MouseDown, SpeedButton41MouseMove, SpeedButton41MouseUp
      {"soft2", "SpeedButton41", DialogControl::Button, 40, 80, "运行附件", nullptr, -1, "附件按钮", "运行附件"},
      // SpeedButton40MouseDown, SpeedButton40MouseMove, SpeedButton40MouseUp
      {"ende", "SpeedButton40", DialogControl::Button, 40, 80, "非自动激活", "自动激活", -1, "自动激活按钮", "自动激活"},
      // SpeedButton39MouseDown, SpeedButton39MouseMove, SpeedButton39MouseUp
      {"lines", "SpeedButton39", DialogControl::Button, 40, 80, "关闭连接", "启动连接", -1, "连接按钮", "启动连接"},
      // SpeedButton38MouseDown, SpeedButton38MouseMove, SpeedButton38MouseUp
      {"wav", "SpeedButton38", DialogControl::Button, 40, 80, "关闭提示音", "启动提示音", -1, "提示音按钮", "启动提示音"},
      // SpeedButton37MouseDown, SpeedButton37MouseMove, SpeedButton37MouseUp
      {"music", "SpeedButton37", DialogControl::Button, 40, 80, "关闭音乐", "启动音乐", -1, "音乐按钮", "启动音乐"},
  };
  return t;
}

// The caption of a toggle's section key.
QString toggleText(const char* section, const char* key) {
  return SettingsFile::text(QString::fromLatin1(section), QString::fromLatin1(key));
}

}  // namespace

TForm15::TForm15(QWidget* parent) : AlbumDialog(settingsTraits(), parent) {
  SetCaption(QStringLiteral("系统设置窗体"));
  SetClientWidth(487);
  SetClientHeight(349);
  // Works only because the base constructor has already run with the table; a name that is not
  // found would leave the pointer null for the connections below.
  SpeedButton1 = findChild<SpeedButton*>(QStringLiteral("SpeedButton1"));
  SpeedButton37 = findChild<SpeedButton*>(QStringLiteral("SpeedButton37"));
  SpeedButton38 = findChild<SpeedButton*>(QStringLiteral("SpeedButton38"));
  SpeedButton39 = findChild<SpeedButton*>(QStringLiteral("SpeedButton39"));
  SpeedButton40 = findChild<SpeedButton*>(QStringLiteral("SpeedButton40"));
  SpeedButton41 = findChild<SpeedButton*>(QStringLiteral("SpeedButton41"));

  N7 = new QAction(QStringLiteral("名称转换"), PopupMenu1);
  N7->setObjectName(QStringLiteral("N7"));
  // Placed just before N16.
  PopupMenu1->insertAction(N16, N7);
  connect(N7, &QAction::triggered, this, [this] { guard([&] { N7Click(); }); });

  const struct {
    SpeedButton* button;
    void (TForm15::*handler)();
  } clicks[] = {{SpeedButton37, &TForm15::SpeedButton37Click}, {SpeedButton38, &TForm15::SpeedButton38Click},
                {SpeedButton39, &TForm15::SpeedButton39Click}, {SpeedButton40, &TForm15::SpeedButton40Click},
                {SpeedButton41, &TForm15::SpeedButton41Click}, {SpeedButton1, &TForm15::SpeedButton1Click}};
  // The handler is copied into the lambda as h, because c and the clicks table are gone by the
  // time a button is clicked.
  for (const auto& c : clicks)
    connect(c.button, &SpeedButton::clicked, this, guarded([this, h = c.handler] { (this->*h)(); }));
  ResetAlbumControls();
}

// Decided by whether the music is playing, not by the caption, so the button also comes right when
// the music ended by itself. Without a player the click counts as switching on.
void TForm15::SpeedButton37Click() {
  ClickSound(QStringLiteral("music"));
  if (!SettingsFile::playMode() || !Form3) return;
  MediaPlayer* music = Form3->MediaPlayer2.get();
  if (music && music->isPlaying()) {
    SpeedButton37->setCaption(toggleText("music", "caption2"));
    music->stop();
    MusicToggleState = 2;
  } else {
    SpeedButton37->setCaption(toggleText("music", "caption"));
    Form3->MediaPlayer2Notify();
    MusicToggleState = 1;
  }
}

// Only the exact on text switches off; a caption that is neither of the two texts switches on.
void TForm15::SpeedButton38Click() {
  ClickSound(QStringLiteral("wav"));
  if (!SettingsFile::playMode()) return;
  MediaPlayer* sound = Form3 ? Form3->MediaPlayer1.get() : nullptr;
  // Decided by the caption shown, like the other toggles; the sound player's
  // enabled flag follows it.
  if (SpeedButton38->caption() == toggleText("wav", "caption")) {
    SpeedButton38->setCaption(toggleText("wav", "caption2"));
    if (sound) sound->setEnabled(false);
    WavToggleState = 2;
  } else {
    SpeedButton38->setCaption(toggleText("wav", "caption"));
    if (sound) sound->setEnabled(true);
    WavToggleState = 1;
    // Played again because the call at the top came while the sound player was still disabled.
    ClickSound(QStringLiteral("wav"));
  }
}

namespace {
// Links and automatic activation: anything but the off text turns off.
void switchToggle(SpeedButton* button, const char* section, int& state) {
  AlbumDialog::ClickSound(QString::fromLatin1(section));
  if (!SettingsFile::playMode()) return;
  // With a caption that is neither text this switches off, where SpeedButton38Click would switch
  // on.
  if (button->caption() != toggleText(section, "caption2")) {
    button->setCaption(toggleText(section, "caption2"));
    // Just the caption and the state change here; no link or activation is touched by the click
    // itself.
    state = 2;
  } else {
    button->setCaption(toggleText(section, "caption"));
    state = 1;
  }
}
}  // namespace

// The state variable is passed by reference, so the shared helper writes the one that belongs to
// this button.
void TForm15::SpeedButton39Click() { switchToggle(SpeedButton39, "lines", LinesToggleState); }

void TForm15::SpeedButton40Click() { switchToggle(SpeedButton40, "ende", EndeToggleState); }

void TForm15::SpeedButton41Click() {
  ClickSound(QStringLiteral("soft2"));
  if (!SettingsFile::playMode()) return;
  const QString folder = Playback::programFolder();
  // Stored with a leading backslash and resolved against the program folder. If the file is
  // missing, the click does no more than play its sound.
  const QString stored = QStringLiteral("\\soft2.dat");
  // The attached file is handed to the desktop, never run by the program.
  if (AlbumPath::fileExists(folder, stored)) Services::attachments().open(AlbumPath::resolve(folder, stored));
}

void TForm15::SpeedButton1Click() { OkClick(); }

void TForm15::N7Click() { DialogCommands::offText(*this); }

void TForm15::PopupMenu1Change() {
  // N7 deals with the off text, which these two sections lack: their rows in settingsTraits have a
  // single caption.
  N7->setVisible(CurrentControlSection != QLatin1String("ok") && CurrentControlSection != QLatin1String("soft2"));
}
