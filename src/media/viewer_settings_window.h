#pragma once
// TForm37 "图像浏览器": the picture viewer's settings, opened from the
// designer. Its upper group registers the program as the opener of ".bmp",
// ".jpg" and ".ptt" files for the current user (media/file_association.h);
// its lower group switches the viewer's background music on or off, chooses
// the music folder, tries a song by a double-click and opens the lyrics maker
// for the song last started.
//
// Its music components (the playlist FileListBox1, the player MediaPlayer1 and
// the song timer Timer1) also drive the music in viewer mode, where the window
// itself is never shown; their handlers Timer1Timer and MediaPlayer1Notify are
// in media/viewer_music.cpp.
#include <QCheckBox>
#include <QListWidget>
#include <QStringList>
#include <memory>

#include "platform/directory_list_box.h"
#include "platform/drive_combo_box.h"
#include "platform/form.h"
#include "platform/timer.h"

class Edit;
class GroupBox;
class Label;
class MediaPlayer;
class QPushButton;

class TForm37 : public Form {
  Q_OBJECT
 public:
  explicit TForm37(QWidget* parent = nullptr);
  ~TForm37() override;

  // "文件关联设置："
  GroupBox* XP_GroupBox1 = nullptr;
  Label* Label1 = nullptr;
  QPushButton* XP_Button1 = nullptr;  // "文件关联"
  Label* Label2 = nullptr;            // the result line
  // "背景音乐设置："
  GroupBox* XP_GroupBox2 = nullptr;
  QCheckBox* XP_CheckBox1 = nullptr;  // "是否浏览图片时使用背景音乐"
  GroupBox* FlatGroupBox1 = nullptr;  // "请选择背景音乐的位置："
  DriveComboBox* DriveComboBox1 = nullptr;
  DirectoryListBox* DirectoryListBox1 = nullptr;
  // The playlist: the songs of the music folder ("*.mp3;*.mid;*.wav;" in any
  // case), sorted by name without regard to case.
  QListWidget* FileListBox1 = nullptr;
  QPushButton* XP_Button4 = nullptr;  // "为此曲添加歌词"
  QPushButton* XP_Button2 = nullptr;  // "确  定"
  // The music player and the song timer (10 ms, disabled at creation).
  std::unique_ptr<MediaPlayer> MediaPlayer1;
  Timer* Timer1 = nullptr;
  // The three associations, one row of edits each: extension, ProgID,
  // description, program, icon (Edit1..Edit5, Edit6..Edit10, Edit11..Edit15).
  Edit* edit(int k) const { return edits_[k - 1]; }

  void FormShow() override;
  void FormActivate() override;
  void FormClose(TCloseAction& action) override;
  void XP_Button1Click();
  void XP_Button2Click();
  void XP_Button4Click();
  void XP_CheckBox1Click();
  void FileListBox1DblClick();
  // Song timer and player notice (media/viewer_music.cpp).
  void Timer1Timer();
  void MediaPlayer1Notify();
  // The player could not play the song it opened.
  void MediaPlayer1Failed();

  // The music folder DirectoryListBox1 shows; choosing another refills the playlist.
  QString MusicFolder() const;
  void SetMusicFolder(const QString& folder);
  // Playlist entry k; out of range throws Error("List index out of bounds (k)").
  QString SongEntry(int index) const;
  int SongCount() const;
  // Selects playlist entry k (throws as SongEntry).
  void SelectSong(int index);
  // The songs of a folder as the playlist lists them.
  static QStringList songsOf(const QString& folder);

 private:
  void WriteFileAssociation(const QString& extension, const QString& progId, const QString& description,
                            const QString& icon, const QString& program);
  void fillAssociationRows();
  void refillPlaylist();
  Edit* edits_[15] = {};
  int failuresInARow_ = 0;
};

extern TForm37* Form37;
