#include "dialogs/music_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "designer/undo_backup.h"
#include "editing/import_check.h"
#include "platform/caption_bar.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/ini_file.h"
#include "platform/memo.h"
#include "platform/open_dialog.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

TForm18* Form18 = nullptr;

int MusicListSelection = 0;
int MusicListPlaying = 0;
int MusicListIndex = 0;
int MusicListClearIndex = 0;
int MusicListCount = 0;

namespace {

const QString kSong = QStringLiteral("song");
// A stored count is untrusted: a damaged file must not make the load walk for ever.
constexpr int kMaxSongs = 10000;

QString songKey(int n) { return QStringLiteral("song%1").arg(n); }

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint, const QRect& at) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  Hints::setText(b, hint);
  b->setGeometry(at);
  return b;
}

}  // namespace

TForm18::TForm18(QWidget* parent) : SettingsDialog("Form18", parent) {
  SetCaption(QStringLiteral("背景音乐"));

  GroupBox1 = new QGroupBox(QStringLiteral("背景音乐设置："), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(12, 8, 363, 258);
  ListBox1 = new QListWidget(GroupBox1);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setGeometry(10, 22, 250, 224);
  Hints::setText(ListBox1, QStringLiteral("音乐文件浏览框，可以浏览已加入的音乐文件。"));
  Memo1 = new Memo(this, QStringLiteral("Memo1"));
  Memo1->setScrollBars(Memo::ScrollBoth);
  Memo1->hide();

  Button1 = button(GroupBox1, "Button1", QStringLiteral("插  入"), QStringLiteral("加入音乐"), {272, 24, 80, 30});
  Button3 = button(GroupBox1, "Button3", QStringLiteral("播  放"), QStringLiteral("播放选中的音乐文件"),
                   {272, 66, 80, 30});
  Button2 = button(GroupBox1, "Button2", QStringLiteral("删  除"), QStringLiteral("删除选中的音乐文件"),
                   {272, 108, 80, 30});
  Button4 = button(GroupBox1, "Button4", QStringLiteral("全  清"),
                   QStringLiteral("清空浏览框中的所有音乐文件"), {272, 150, 80, 30});
  Button2->setEnabled(false);
  Button3->setEnabled(false);
  CheckBox1 = new QCheckBox(QStringLiteral("循环"), GroupBox1);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  Hints::setText(CheckBox1, QStringLiteral("循环播放音乐"));
  CheckBox1->setGeometry(276, 212, 76, 22);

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

  BitBtn1 = button(this, "BitBtn1", QStringLiteral("退  出"), QString(), {80, 282, 97, 30});
  BitBtn2 = button(this, "BitBtn2", QStringLiteral("确  定"), QString(), {210, 282, 97, 30});

  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer2 = new Timer(this, QStringLiteral("Timer2"));
  for (Timer* t : {Timer1, Timer2}) {
    t->setInterval(1);
    t->setEnabled(false);
  }
  Timer1->setOnTimer([this] { Timer1Timer(); });
  Timer2->setOnTimer([this] { Timer2Timer(); });

  const struct {
    QPushButton* button;
    void (TForm18::*handler)();
  } clicks[] = {{Button1, &TForm18::Button1Click}, {Button2, &TForm18::Button2Click},
                {Button3, &TForm18::Button3Click}, {Button4, &TForm18::Button4Click},
                {BitBtn1, &TForm18::BitBtn1Click}, {BitBtn2, &TForm18::BitBtn2Click}};
  for (const auto& c : clicks) {
    const auto handler = c.handler;
    connect(c.button, &QPushButton::clicked, this, [this, handler] { guard([&] { (this->*handler)(); }); });
  }
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { guard([this] { ListBox1SelectionChange(); }); });
  // The caption bar, above the client area.
  new CaptionBar(this, CaptionBar::AboveClient);
}

void TForm18::LoadList() {
  const IniFile& project = projectIni();
  QStringList entries;
  const int count = qBound(0, MusicListCount, kMaxSongs);
  for (MusicListIndex = 0; MusicListIndex < count; ++MusicListIndex) {
    const QString stored = project.ReadString(kSong, songKey(MusicListIndex), QString());
    // A missing file is left out; the entries after it still load.
    if (Playback::mediaExists(stored)) entries << stored;
  }
  ListBox1->clear();
  ListBox1->addItems(entries);
  Memo1->setLines(entries);
  ListBox1SelectionChange();
}

void TForm18::DialogActivate() {
  MusicListIndex = 0;
  MusicListCount = DialogFrame::settingsFile().ReadInteger(kSong, QStringLiteral("how"), 0);
}

void TForm18::Button1Click() {
  if (Form3) Form3->Edit10->setText(QStringLiteral("music"));
  OpenDialog1->FileName.clear();
  OpenDialog1->InitialDir = Playback::programFolder();
  OpenDialog1->Filter = QStringLiteral("Music Files(*.mid *.wav *.mp3)|*.mid;*.wav;*.mp3|All Files(*.*)|*.*");
  if (!OpenDialog1->Execute()) return;
  Edit1->setText(OpenDialog1->FileName);
  if (Edit1->text().isEmpty() || !Form3) return;
  Form3->Button9Click();
  // Empty: the user declined the copy (or it came out short); nothing is added.
  if (Edit1->text().isEmpty()) return;
  const QString stored = ImportCheck(Playback::mediaBase()).storedForm(Edit1->text());
  if (stored.isEmpty()) return;
  ListBox1->addItem(stored);
  Memo1->addLine(stored);
}

void TForm18::ListBox1SelectionChange() {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  MusicListSelection = selected.isEmpty() ? -1 : ListBox1->row(selected.first());
  Button2->setEnabled(MusicListSelection >= 0);
  Button3->setEnabled(MusicListSelection >= 0);
}

void TForm18::Button3Click() {
  ListBox1SelectionChange();
  if (MusicListSelection < 0) return;
  MusicListPlaying = MusicListSelection;
  const QString entry = ListBox1->item(MusicListSelection)->text();
  if (!MediaPlayer1 || !Playback::mediaExists(entry)) return;
  MediaPlayer1->close();
  MediaPlayer1->setFileName(Playback::mediaPath(entry));
  if (!MediaPlayer1->open()) throw Error(QStringLiteral("Cannot open file \"%1\".").arg(MediaPlayer1->fileName()));
  MediaPlayer1->play();
}

void TForm18::Button2Click() {
  ListBox1SelectionChange();
  const int row = MusicListSelection;
  if (row < 0) return;
  delete ListBox1->takeItem(row);
  QStringList lines = Memo1->lines();
  if (row < lines.size()) lines.removeAt(row);
  Memo1->setLines(lines);
  if (MusicListPlaying == row) {
    if (MediaPlayer1) MediaPlayer1->close();
    MusicListPlaying = -1;
  } else if (row < MusicListPlaying) {
    --MusicListPlaying;
  }
  ListBox1->setCurrentRow(-1);
  ListBox1->clearSelection();
  ListBox1SelectionChange();
}

void TForm18::Button4Click() {
  ListBox1->clear();
  Memo1->clear();
  // The previewed entry is gone with the rest.
  if (MusicListPlaying >= 0 && MediaPlayer1) MediaPlayer1->close();
  MusicListPlaying = -1;
  ListBox1SelectionChange();
}

void TForm18::BitBtn1Click() { Close(); }

void TForm18::BitBtn2Click() {
  IniFile& settings = DialogFrame::settingsFile();
  UndoBackup::take();
  setEnabled(false);
  try {
    int existing = 0;
    for (const QString& line : Memo1->lines())
      if (Playback::mediaExists(line)) ++existing;
    settings.WriteInteger(kSong, QStringLiteral("how"), existing);
    MusicListCount = settings.ReadInteger(kSong, QStringLiteral("how"), 0);
    MusicListClearIndex = 0;
    MusicListIndex = 0;
    settings.WriteBool(kSong, QStringLiteral("cyc"), CheckBox1->isChecked());
    settings.WriteString(kSong, QStringLiteral("play"), existing > 0 ? QStringLiteral("yes") : QStringLiteral("no"));
    Timer2Timer();
  } catch (...) {
    setEnabled(true);
    throw;
  }
}

void TForm18::Timer2Timer() {
  Timer2->setEnabled(false);
  IniFile& settings = DialogFrame::settingsFile();
  for (; MusicListClearIndex < MusicListCount; ++MusicListClearIndex)
    settings.DeleteKey(kSong, songKey(MusicListClearIndex));
  Timer1Timer();
}

void TForm18::Timer1Timer() {
  Timer1->setEnabled(false);
  IniFile& settings = DialogFrame::settingsFile();
  // The entries whose files exist, numbered without a gap.
  for (const QString& line : Memo1->lines()) {
    if (MusicListIndex >= MusicListCount) break;
    if (!Playback::mediaExists(line)) continue;
    settings.WriteString(kSong, songKey(MusicListIndex), line);
    ++MusicListIndex;
  }
  Close();
}

void TForm18::FormClose(TCloseAction& action) {
  if (MediaPlayer1) MediaPlayer1->close();
  MusicListPlaying = -1;
  Button2->setEnabled(false);
  Button3->setEnabled(false);
  SettingsDialog::FormClose(action);
}
