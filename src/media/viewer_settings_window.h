#pragma once
// TForm37: the picture viewer settings.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include "platform/form.h"
#include "platform/timer.h"

class TForm37 : public Form {
  Q_OBJECT
 public:
  explicit TForm37(QWidget* parent = nullptr);
  // Closing brings the designer back (it stepped aside for this window).
  void FormClose(TCloseAction& action) override;

  // "是否浏览图片时使用背景音乐" and the music folder pickers it enables.
  QCheckBox* XP_CheckBox1 = nullptr;
  QComboBox* DriveComboBox1 = nullptr;
  QListWidget* DirectoryListBox1 = nullptr;
  QListWidget* FileListBox1 = nullptr;
  // The viewer's background music (10 ms, disabled at creation).
  Timer* Timer1 = nullptr;

  // The music folder DirectoryListBox1 shows.
  QString MusicFolder() const { return musicFolder_; }
  void SetMusicFolder(const QString& folder) { musicFolder_ = folder; }

 private:
  QString musicFolder_;
};

extern TForm37* Form37;
