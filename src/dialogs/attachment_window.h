#pragma once
// TForm19: the attachment dialog "附件制作". One file becomes the album's
// attachment ("\soft.dat"), the system settings window's attachment
// ("\soft2.dat") or the screen saver object ("\egis.dat"). Its look and its
// close are its row of the settings dialogs' frame (dialogs/dialog_frame.h).
#include "dialogs/dialog_frame.h"

class ObjectContainer;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TForm19 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm19(QWidget* parent = nullptr);

  QGroupBox* GroupBox1 = nullptr;        // "输入文件："
  ObjectContainer* OleContainer1 = nullptr;  // keeps its object for the whole run
  QPushButton* Button1 = nullptr;        // "打   开"
  QRadioButton* RadioButton2 = nullptr;  // "作为附件一": "\soft.dat"
  QRadioButton* RadioButton3 = nullptr;  // "作为附件二": "\soft2.dat"
  QRadioButton* RadioButton1 = nullptr;  // "作为屏幕保护": "\egis.dat"
  QPushButton* BitBtn1 = nullptr;        // "退  出"
  QPushButton* BitBtn2 = nullptr;        // "确  定"

  // "打   开": picks a file, asks whether it is drawn as an icon and holds it.
  // A cancel keeps the held object.
  void Button1Click();
  // "确  定": the held object into the selected target of the program folder,
  // then closes; with nothing held it raises the empty container's error and
  // the dialog stays open.
  void BitBtn2Click();
  void BitBtn1Click();  // "退  出"

  // FormClose: the frame's, which runs its row (dialogs/dialog_frame.cpp).
};

extern TForm19* Form19;
