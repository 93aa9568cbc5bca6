#pragma once
// TForm18: the background music dialog "背景音乐". It edits the album's song
// list ([song] `how`, `cyc`, `play`, `song0`..): files are added through the
// file import check (kind "music"), tried out in MediaPlayer1, deleted or
// cleared; OK writes the section in one pass. Its look and its close are its
// row of the settings dialogs' frame (dialogs/dialog_frame.h).
#include <QString>
#include <memory>

#include "dialogs/dialog_frame.h"
#include "platform/services.h"

class Edit;
class Memo;
class OpenDialog;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class StoredFileList;
class Timer;

class TForm18 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm18(QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;    // "背景音乐设置："
  QListWidget* ListBox1 = nullptr;   // the song list as the user sees it
  Memo* Memo1 = nullptr;             // hidden mirror of the list, one entry per line
  QCheckBox* CheckBox1 = nullptr;    // "循环": `cyc`
  QPushButton* Button1 = nullptr;    // "插  入"
  QPushButton* Button2 = nullptr;    // "删  除"
  QPushButton* Button3 = nullptr;    // "播  放"
  QPushButton* Button4 = nullptr;    // "全  清"
  std::unique_ptr<MediaPlayer> MediaPlayer1;  // plays the song tried out in the list
  Edit* Edit1 = nullptr;             // hidden: the picked file, handed to the import check
  OpenDialog* OpenDialog1 = nullptr;
  QPushButton* BitBtn1 = nullptr;    // "退  出"
  QPushButton* BitBtn2 = nullptr;    // "确  定"
  Timer* Timer1 = nullptr;           // the write step (runs in one pass)
  Timer* Timer2 = nullptr;           // the clearing step (runs in one pass)

  // The stored list into the list and its mirror: every entry whose file
  // exists, in order (TForm6.Timer3Timer runs it).
  void LoadList();
  // FormActivate (the frame's, once per showing): MusicListIndex back to 0,
  // MusicListCount from [song] `how`.
  void DialogActivate() override;
  void Button1Click();  // "插  入"
  void Button2Click();  // "删  除": the row selected now
  void Button3Click();  // "播  放": the row selected now
  void Button4Click();  // "全  清"
  // The selection taken whenever it changes (by mouse or key): "播  放" and
  // "删  除" are enabled only while a row is selected. It serves as
  // ListBox1MouseDown and ListBox1KeyDown.
  void ListBox1SelectionChange();
  void BitBtn1Click();  // "退  出"
  void BitBtn2Click();  // "确  定"
  void Timer2Timer();   // deletes the song keys of the new count, then the write step
  void Timer1Timer();   // writes the entries whose files exist, then closes
  void FormClose(TCloseAction& action) override;

 private:
  StoredFileList* files_ = nullptr;  // ListBox1 and Memo1
};

extern TForm18* Form18;

// The dialog's state, kept for the whole run.
extern int MusicListSelection;  // the selected row (-1: none)
extern int MusicListPlaying;    // the row last handed to the preview (-1: none)
extern int MusicListIndex;      // the next key of the load and of the write
extern int MusicListClearIndex; // the next key of the clearing step
extern int MusicListCount;      // the keys the load, the clearing and the write walk
