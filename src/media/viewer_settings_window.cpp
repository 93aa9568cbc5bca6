/*
 * Builds the settings window in code and handles its two groups, file associations and background
 * music. Association data sits in fifteen hidden edits: the constructor fills the fixed columns,
 * showing or activating the window fills program and icon path, and the button writes the rows
 * out. The playlist is derived from the folder shown in DirectoryListBox1 and is refilled when
 * that folder changes. Songs are passed on by position through the global BrowserSongIndex, which
 * the double-click sets and the lyrics button reads, so a song has to be started before its lyrics
 * are edited. The OK button stores the music choice in the user preferences, and closing the
 * window stops the timers and the player.
 */
#include "media/viewer_settings_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "album_files/album_file.h"
#include "album_files/album_path.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "dialogs/dialog_frame.h"
#include "media/file_association.h"
#include "media/lyrics_bar_window.h"
#include "media/lyrics_file.h"
#include "media/lyrics_maker_window.h"
#include "media/viewer_music.h"
#include "platform/caption_bar.h"
#include "platform/directory_list_box.h"
#include "platform/drive_combo_box.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/group_box.h"
#include "platform/hints.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/user_prefs.h"

TForm37* Form37 = nullptr;

namespace {

// The rows of associations: the texts of the extension, ProgID and
// description edits, and the icon file in the album's "\Data\pic\" folder.
struct AssociationRow {
  const char* extension;
  const char* progId;
  const char* description;
  const char* icon;
};
const AssociationRow kRows[] = {
    {".bmp", "Vellant.bmp", "BMP图像文件", "\\Data\\pic\\bmp.ico"},
    {".jpg", "Vellant.jpg", "JPG图像文件", "\\Data\\pic\\jpg.ico"},
    {".ptt", "Vellant.ptt", "PTT图像文件", "\\Data\\pic\\ptt.ico"},
};
// Edit numbers within a row of five: extension, ProgID, description, program, icon.
enum RowEdit { Extension = 1, ProgId, Description, Program, Icon };
// Rows count from 0 and edits from 1. The program of row 1 (.jpg) is 1 * 5 + 4 = 9, so Edit9, held
// in edits_[8].
Edit* rowEdit(const TForm37& form, int row, RowEdit which) { return form.edit(row * 5 + which); }

// Each mask ends in a dot and three letters; XP_Button4Click relies on this when it cuts four
// characters to get the song's stem.
const QString kSongMask[] = {QStringLiteral("*.mp3"), QStringLiteral("*.mid"), QStringLiteral("*.wav")};

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect bounds) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(bounds);
  return b;
}

}  // namespace

TForm37::TForm37(QWidget* parent) : Form("Form37", parent) {
  SetCaption(QStringLiteral("图像浏览器"));
  SetBorderStyle(bsNone);
  SetClientWidth(482);
  SetClientHeight(539);

  XP_GroupBox1 = new GroupBox(this, QStringLiteral("XP_GroupBox1"));
  XP_GroupBox1->setCaption(QStringLiteral("文件关联设置："));
  XP_GroupBox1->setBounds(8, 32, 466, 105);
  Label1 = new Label(XP_GroupBox1, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("点击以下按钮将用本软件来观赏BMP、JPG、PTT图像文件！"));
  Label1->move(16, 28);
  XP_Button1 = button(XP_GroupBox1, "XP_Button1", "文件关联", QRect(16, 60, 96, 28));
  Hints::setText(XP_Button1, QStringLiteral("点击与Jpg、Bmp文件关联"));
  Label2 = new Label(XP_GroupBox1, QStringLiteral("Label2"));
  VclFont red;
  red.setColor(8421631);
  Label2->setFontProps(red);
  Label2->move(128, 67);
  Label2->hide();

  XP_GroupBox2 = new GroupBox(this, QStringLiteral("XP_GroupBox2"));
  XP_GroupBox2->setCaption(QStringLiteral("背景音乐设置："));
  XP_GroupBox2->setBounds(8, 145, 466, 386);
  XP_CheckBox1 = new QCheckBox(QStringLiteral("是否浏览图片时使用背景音乐"), XP_GroupBox2);
  XP_CheckBox1->setObjectName(QStringLiteral("XP_CheckBox1"));
  Hints::setText(XP_CheckBox1, QStringLiteral("选中后当浏览Jpg、Bmp图片的时候会自动播放音乐"));
  XP_CheckBox1->setGeometry(16, 24, 300, 22);
  FlatGroupBox1 = new GroupBox(XP_GroupBox2, QStringLiteral("FlatGroupBox1"));
  FlatGroupBox1->setCaption(QStringLiteral("请选择背景音乐的位置："));
  FlatGroupBox1->setBounds(16, 54, 434, 276);
  DriveComboBox1 = new DriveComboBox(FlatGroupBox1, QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setGeometry(12, 24, 200, 24);
  DirectoryListBox1 = new DirectoryListBox(FlatGroupBox1, QStringLiteral("DirectoryListBox1"));
  DirectoryListBox1->setGeometry(12, 54, 200, 210);
  DriveComboBox1->SetDirList(DirectoryListBox1);
  FileListBox1 = new QListWidget(FlatGroupBox1);
  FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
  FileListBox1->setGeometry(222, 24, 200, 240);
  // The check box starts unchecked, so the choosers start disabled to match; XP_CheckBox1Click
  // switches all three together from then on.
  for (QWidget* w : std::initializer_list<QWidget*>{DriveComboBox1, DirectoryListBox1, FileListBox1})
    w->setEnabled(false);
  XP_Button4 = button(XP_GroupBox2, "XP_Button4", "为此曲添加歌词", QRect(16, 342, 132, 28));
  XP_Button2 = button(XP_GroupBox2, "XP_Button2", "确  定", QRect(334, 342, 116, 28));

  for (int k = 1; k <= 15; ++k) {
    edits_[k - 1] = new Edit(this, QStringLiteral("Edit%1").arg(k));
    edits_[k - 1]->hide();
  }
  // Only the constant columns are set here. Program and icon depend on the running executable and
  // the album folder, so fillAssociationRows supplies them later.
  for (int row = 0; row < 3; ++row) {
    rowEdit(*this, row, Extension)->setText(QString::fromUtf8(kRows[row].extension));
    rowEdit(*this, row, ProgId)->setText(QString::fromUtf8(kRows[row].progId));
    rowEdit(*this, row, Description)->setText(QString::fromUtf8(kRows[row].description));
  }

  MediaPlayer1 = Services::media().createPlayer(this);
  MediaPlayer1->setPlace(FilePlace::Chosen);  // the songs of the person's own music folder
  connect(MediaPlayer1.get(), &MediaPlayer::finished, this, guarded([this](auto&&...) { MediaPlayer1Notify(); }));
  connect(MediaPlayer1.get(), &MediaPlayer::failed, this, guarded([this](auto&&...) { MediaPlayer1Failed(); }));
  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer1->setEnabled(false);
  Timer1->setInterval(10);
  Timer1->setOnTimer([this] { Timer1Timer(); });

  connect(XP_Button1, &QPushButton::clicked, this, guarded([this](auto&&...) { XP_Button1Click(); }));
  connect(XP_Button2, &QPushButton::clicked, this, guarded([this](auto&&...) { XP_Button2Click(); }));
  connect(XP_Button4, &QPushButton::clicked, this, guarded([this](auto&&...) { XP_Button4Click(); }));
  connect(XP_CheckBox1, &QCheckBox::toggled, this, guarded([this](auto&&...) { XP_CheckBox1Click(); }));
  connect(FileListBox1, &QListWidget::itemDoubleClicked, this, guarded([this](auto&&...) { FileListBox1DblClick(); }));
  // Picking a folder in the list goes straight to refillPlaylist, without passing through
  // SetMusicFolder.
  connect(DirectoryListBox1, &DirectoryListBox::changed, this, guarded([this](auto&&...) { refillPlaylist(); }));

  new CaptionBar(this);
  FormCreate();
}

// Defined here because the header only forward-declares MediaPlayer, and destroying the unique_ptr
// needs the complete type.
TForm37::~TForm37() = default;

// ---- the playlist

QStringList TForm37::songsOf(const QString& folder) {
  // A QDir built from an empty path means the current directory, so without this test an unset
  // folder would list songs from there.
  if (folder.isEmpty()) return {};
  QStringList masks;
  for (const QString& m : kSongMask) masks << m;
  QDir dir(folder);
  dir.setNameFilters(masks);
  dir.setFilter(QDir::Files);  // hidden files are not listed
  QStringList names = dir.entryList();
  // Names equal except for case are ordered by an exact comparison, so "A.mp3" comes before
  // "a.mp3". That keeps the order the same at each refill, which matters because songs are
  // addressed by index.
  std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

void TForm37::refillPlaylist() {
  FileListBox1->clear();
  FileListBox1->addItems(songsOf(MusicFolder()));
}

QString TForm37::MusicFolder() const { return DirectoryListBox1->Directory(); }

void TForm37::SetMusicFolder(const QString& folder) {
  DirectoryListBox1->SetDirectory(folder);
  // Refills even when the folder is the one already shown, so files added or removed since then
  // are picked up.
  refillPlaylist();
}

int TForm37::SongCount() const { return FileListBox1->count(); }

QString TForm37::SongEntry(int index) const {
  // The check comes first because QListWidget::item returns null for a row that does not exist.
  // With an empty playlist every index throws, 0 included.
  if (index < 0 || index >= SongCount()) throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
  return FileListBox1->item(index)->text();
}

void TForm37::SelectSong(int index) {
  // Called only for its range check; the returned name is not used.
  SongEntry(index);
  FileListBox1->setCurrentRow(index);
}

// ---- activation

void TForm37::fillAssociationRows() {
  const QString program = QCoreApplication::applicationFilePath();
  // Without a start window the album folder is empty, and the icon path is resolved against that.
  const QString folder = Form1 ? Form1->Edit4->text() : QString();
  for (int row = 0; row < 3; ++row) {
    rowEdit(*this, row, Program)->setText(program);
    rowEdit(*this, row, Icon)->setText(AlbumPath::resolve(folder, QString::fromUtf8(kRows[row].icon)));
  }
}

void TForm37::FormShow() {
  fillAssociationRows();
  // A folder list that never chose a folder starts in the user's home.
  if (MusicFolder().isEmpty()) SetMusicFolder(QDir::homePath());
}

// Repeated at each activation so that the icon paths follow the album folder Form1->Edit4 holds at
// that moment.
void TForm37::FormActivate() { fillAssociationRows(); }

// ---- "文件关联"

void TForm37::WriteFileAssociation(const QString& extension, const QString& progId, const QString& description,
                                   const QString& icon, const QString& program) {
  FileAssociation::write(extension, progId, description, icon, program);
}

void TForm37::XP_Button1Click() {
  QStringList programs;
  try {
    for (int row = 0; row < 3; ++row) {
      const QString program = rowEdit(*this, row, Program)->text();
      WriteFileAssociation(rowEdit(*this, row, Extension)->text(), rowEdit(*this, row, ProgId)->text(),
                           rowEdit(*this, row, Description)->text(), rowEdit(*this, row, Icon)->text(), program);
      // Rows normally share one program, so the message names it once instead of three times.
      if (!programs.contains(program)) programs << program;
    }
    Label2->setCaption(QStringLiteral("文件关联已设置！"));
  } catch (const Error&) {
    Label2->setCaption(QStringLiteral("文件关联出现问题！"));
    // An Error from any row ends the loop. Emptying the list also suppresses the message below,
    // which would otherwise announce a program although the setting failed.
    programs.clear();
  }
  Label2->show();
  // The desktop runs this very file: moved or deleted (a build folder
  // removed), it opens nothing, and the person should know which file that is.
  if (!programs.isEmpty())
    Services::messages().ask(QStringLiteral("文件关联"),
                             QStringLiteral("BMP、JPG、PTT图像文件现由以下程序打开：\n%1\n\n"
                                            "此程序（或它所在的文件夹）移动、改名或删除后，双击图像文件就打不开了，"
                                            "须再设置一次文件关联。")
                                 .arg(programs.join(QLatin1Char('\n'))),
                             MessageService::Ok, MessageService::Information);
}

// ---- the music

void TForm37::XP_CheckBox1Click() {
  const bool on = XP_CheckBox1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{DriveComboBox1, DirectoryListBox1, FileListBox1})
    w->setEnabled(on);
}

void TForm37::XP_Button2Click() {
  UserPrefs prefs;
  // If the key cannot be opened nothing is stored, yet the window still closes.
  if (prefs.OpenKey()) {
    if (XP_CheckBox1->isChecked()) {
      prefs.WriteString(QStringLiteral("song"), MusicFolder());
      prefs.WriteBool(QStringLiteral("song2"), true);
    } else {
      prefs.WriteBool(QStringLiteral("song2"), false);
      // Switching music off replaces the stored folder with "none", so the earlier choice is not
      // kept in the preferences.
      prefs.WriteString(QStringLiteral("song"), QStringLiteral("none"));
    }
    prefs.CloseKey();
  }
  Close();
}

void TForm37::FileListBox1DblClick() {
  try {
    // StartSong takes no argument, so the index has to be stored before the call. It also stays
    // behind as the song XP_Button4Click works on.
    BrowserSongIndex = FileListBox1->currentRow();
    ViewerMusic::StartSong();
  } catch (const Error&) {
  }
}

void TForm37::XP_Button4Click() {
  try {
    if (Form46) Form46->Close();
    if (MediaPlayer1->isPlaying()) {
      Timer1->setEnabled(false);
      MediaPlayer1->stop();
    }
    // Throws when the index does not fit the current playlist, for instance after changing to a
    // folder with fewer songs. The handler then ends without opening the lyrics maker, but
    // playback has already been stopped.
    SongFileName = SongEntry(BrowserSongIndex);
    // "rain.mp3" has 8 characters, so the first 4 are kept: "rain".
    SongStem = SongFileName.left(SongFileName.size() - 4);
    Form45->Label3->setCaption(SongStem);
    const QString lyrics = ViewerMusic::lyricsPathOf(Form45->Label3->caption());
    // A song without a lyrics file gets an empty memo, so text loaded for an earlier song does not
    // remain.
    if (QFileInfo(lyrics).isFile())
      Form45->Memo1->setLines(LyricsFile::read(lyrics));
    else
      Form45->Memo1->clear();
    // Comes after everything that may throw while loading, so a failed lookup or read leaves this
    // window usable.
    setEnabled(false);
    Form45->Show();
  } catch (const Error&) {
  }
}

// ---- closing

void TForm37::FormClose(TCloseAction&) {
  // Hides the last association result, so the next opening does not show it as if it were new.
  Label2->hide();
  DialogFrame::returnDesigner();
  Timer1->setEnabled(false);
  if (Form46) {
    Form46->Timer1->setEnabled(false);
    Form46->Close();
  }
  // Ends a song being tried out. The player object itself lives on until the window is destroyed.
  MediaPlayer1->close();
}
