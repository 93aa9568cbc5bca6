#include "media/viewer_settings_window.h"

#include "dialogs/dialog_frame.h"

TForm37* Form37 = nullptr;

TForm37::TForm37(QWidget* parent) : Form("Form37", parent) {
  XP_CheckBox1 = new QCheckBox(QStringLiteral("是否浏览图片时使用背景音乐"), this);
  XP_CheckBox1->setObjectName(QStringLiteral("XP_CheckBox1"));
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  DriveComboBox1->setEnabled(false);
  DirectoryListBox1 = new QListWidget(this);
  DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
  DirectoryListBox1->setEnabled(false);
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
  FileListBox1->setEnabled(false);
  Timer1 = new Timer(this, QStringLiteral("Timer1"));
  Timer1->setEnabled(false);
  Timer1->setInterval(10);
}

void TForm37::FormClose(TCloseAction&) { DialogFrame::returnDesigner(); }
