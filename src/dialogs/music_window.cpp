/*
 * Edits the album's background music list and lets a row be played before it is stored.
 * StoredFileList holds the rows, and the buttons change them in memory until OK (BitBtn2Click)
 * writes the [song] section: count and flags, then the keys below the count deleted, then the
 * entries, then the close. The MusicList globals carry the selected row, the previewed row and the
 * key positions from one method to the next. LoadList walks MusicListCount keys, so DialogActivate
 * or an earlier OK must have set the count before it runs.
 */
#include "dialogs/music_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "album_files/ini_file.h"
#include "dialogs/stored_file_list.h"
#include "platform/caption_bar.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/memo.h"
#include "platform/open_dialog.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

TForm18* Form18 = nullptr;

// These live outside the form, so a value left by one pass is still there at the next.
int MusicListSelection = 0;
int MusicListPlaying = 0;
int MusicListIndex = 0;
int MusicListClearIndex = 0;
int MusicListCount = 0;

namespace {

// Section name and key prefix in one, which is why load and write receive it twice. Numbering
// starts at 0: three songs are song0, song1 and song2.
const QString kSong = QStringLiteral("song");
QString songKey(int n) { return QStringLiteral("song%1").arg(n); }

}  // namespace

TForm18::TForm18(QWidget* parent) : SettingsDialog("Form18", parent) {
  SetCaption(QStringLiteral("背景音乐"));

  GroupBox1 = new QGroupBox(QStringLiteral("背景音乐设置："), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(12, 8, 363, 258);
  // The selection callback uses Button2 and Button3, so no row may be selected until they are
  // built below.
  files_ = new StoredFileList(this, GroupBox1, {10, 22, 250, 224},
                              QStringLiteral("音乐文件浏览框，可以浏览已加入的音乐文件。"),
                              [this] { ListBox1SelectionChange(); });
  ListBox1 = files_->list();
  Memo1 = files_->mirror();
  Memo1->setScrollBars(Memo::ScrollBoth);

  Button1 = DialogFrame::button(GroupBox1, "Button1", QStringLiteral("插  入"), QStringLiteral("加入音乐"), {272, 24, 80, 30});
  Button3 = DialogFrame::button(GroupBox1, "Button3", QStringLiteral("播  放"), QStringLiteral("播放选中的音乐文件"),
                                {272, 66, 80, 30});
  Button2 = DialogFrame::button(GroupBox1, "Button2", QStringLiteral("删  除"), QStringLiteral("删除选中的音乐文件"),
                                {272, 108, 80, 30});
  Button4 = DialogFrame::button(GroupBox1, "Button4", QStringLiteral("全  清"),
                                QStringLiteral("清空浏览框中的所有音乐文件"), {272, 150, 80, 30});
  Button2->setEnabled(false);
  Button3->setEnabled(false);
  CheckBox1 = new QCheckBox(QStringLiteral("循环"), GroupBox1);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Hints::setText(CheckBox1, QStringLiteral("循环播放音乐"));
  CheckBox1->setGeometry(276, 212, 76, 22);

  // The player can be null; the list can still be edited then, and code using MediaPlayer1 tests
  // it first.
  MediaPlayer1 = Services::media().createPlayer(this);
  if (MediaPlayer1) {
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    // A file the player cannot play: its reason, and nothing plays.
    connect(MediaPlayer1.get(), &MediaPlayer::failed, this,
            [](const QString& reason) { guard([&] { Services::messages().showError(reason); }); });
  }
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit1->hide();
  OpenDialog1 = new OpenDialog(this, QStringLiteral("OpenDialog1"));

  BitBtn1 = DialogFrame::button(this, "BitBtn1", QStringLiteral("退  出"), QString(), {80, 282, 97, 30});
  BitBtn2 = DialogFrame::button(this, "BitBtn2", QStringLiteral("确  定"), QString(), {210, 282, 97, 30});

  Timer1 = DialogFrame::stepTimer(this, QStringLiteral("Timer1"), [this] { Timer1Timer(); });
  Timer2 = DialogFrame::stepTimer(this, QStringLiteral("Timer2"), [this] { Timer2Timer(); });

  DialogFrame::connectClicks(this, {{Button1, &TForm18::Button1Click}, {Button2, &TForm18::Button2Click},
                                    {Button3, &TForm18::Button3Click}, {Button4, &TForm18::Button4Click},
                                    {BitBtn1, &TForm18::BitBtn1Click}, {BitBtn2, &TForm18::BitBtn2Click}});
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm18::LoadList() {
  MusicListIndex = files_->load(projectIni(), kSong, kSong, 0, MusicListCount);
  ListBox1SelectionChange();
}

void TForm18::DialogActivate() {
  MusicListIndex = 0;
  MusicListCount = DialogFrame::settingsFile().ReadInteger(kSong, QStringLiteral("how"), 0);
}

void TForm18::Button1Click() {
  files_->addPicked(OpenDialog1, Edit1, QStringLiteral("music"),
                    QStringLiteral("Music Files(*.mid *.wav *.mp3)|*.mid;*.wav;*.mp3|All Files(*.*)|*.*"));
}

// Play and delete call this first as well, so that they act on the row selected at that moment.
void TForm18::ListBox1SelectionChange() {
  MusicListSelection = files_->selectedRow();
  Button2->setEnabled(MusicListSelection >= 0);
  Button3->setEnabled(MusicListSelection >= 0);
}

void TForm18::Button3Click() {
  ListBox1SelectionChange();
  if (MusicListSelection < 0) return;
  MusicListPlaying = MusicListSelection;
  const QString entry = ListBox1->item(MusicListSelection)->text();
  if (!MediaPlayer1 || !Playback::mediaExists(entry)) return;
  // The previous song is closed before the new name is set. An open that fails at once raises
  // here, while a later failure arrives through the failed signal.
  MediaPlayer1->close();
  MediaPlayer1->setFileName(Playback::mediaPath(entry));
  if (!MediaPlayer1->open()) throw Error(MediaPlayer::cannotPlayMessage(MediaPlayer1->fileName()));
  MediaPlayer1->play();
}

void TForm18::Button2Click() {
  ListBox1SelectionChange();
  const int row = MusicListSelection;
  if (row < 0) return;
  files_->removeRow(row);
  // Rows below the deleted one move up, so the previewed row must follow: with row 3 playing,
  // deleting row 1 makes it 2, deleting row 3 stops the player, and deleting row 5 changes
  // nothing.
  if (MusicListPlaying == row) {
    if (MediaPlayer1) MediaPlayer1->close();
    MusicListPlaying = -1;
  } else if (row < MusicListPlaying) {
    --MusicListPlaying;
  }
  ListBox1SelectionChange();
}

void TForm18::Button4Click() {
  files_->clear();
  // The previewed entry is gone with the rest.
  if (MusicListPlaying >= 0 && MediaPlayer1) MediaPlayer1->close();
  MusicListPlaying = -1;
  ListBox1SelectionChange();
}

void TForm18::BitBtn1Click() { Close(); }

void TForm18::BitBtn2Click() {
  IniFile& settings = DialogFrame::settingsFile();
  DialogFrame::writeDisabled(this, [&] {
    // Counts the entries whose file exists, not the rows, to match what the write step stores:
    // five rows with two files gone give 3.
    const int existing = files_->existing();
    settings.WriteInteger(kSong, QStringLiteral("how"), existing);
    MusicListCount = settings.ReadInteger(kSong, QStringLiteral("how"), 0);
    // The clearing loop leaves this index at the count. Without the reset, a second OK with the
    // same count of 3 would start at 3 and delete nothing.
    MusicListClearIndex = 0;
    MusicListIndex = 0;
    settings.WriteBool(kSong, QStringLiteral("cyc"), CheckBox1->isChecked());
    settings.WriteString(kSong, QStringLiteral("play"), existing > 0 ? QStringLiteral("yes") : QStringLiteral("no"));
    Timer2Timer();
  });
}

void TForm18::Timer2Timer() {
  Timer2->setEnabled(false);
  IniFile& settings = DialogFrame::settingsFile();
  for (; MusicListClearIndex < MusicListCount; ++MusicListClearIndex)
    settings.DeleteKey(kSong, songKey(MusicListClearIndex));
  // Writing has to follow the deletion, which would otherwise remove the entries just written.
  Timer1Timer();
}

void TForm18::Timer1Timer() {
  Timer1->setEnabled(false);
  MusicListIndex = files_->write(DialogFrame::settingsFile(), kSong, kSong, MusicListIndex, MusicListCount);
  Close();
}

void TForm18::FormClose(TCloseAction& action) {
  // Stops a preview that could otherwise go on playing after the dialog has closed.
  if (MediaPlayer1) MediaPlayer1->close();
  MusicListPlaying = -1;
  Button2->setEnabled(false);
  Button3->setEnabled(false);
  SettingsDialog::FormClose(action);
}
