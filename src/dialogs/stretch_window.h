#pragma once
// TForm20: the window stretch settings dialog "窗体调节设置：": how the main
// window's window-adjust tool stretches it ([form20]: right, extent, appear,
// move, down, extent2, appear2, move2). The tool's popup item fills it (the
// main window's tool controls); the player reads the keys at every click.
#include "dialogs/dialog_frame.h"

class Edit;
class Label;
class QCheckBox;
class QComboBox;
class QPushButton;

class TForm20 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm20(QWidget* parent = nullptr);

  // The right-stretch group: CheckBox1 leads Label1, Edit1, Label3, ComboBox1, CheckBox2.
  QCheckBox* CheckBox1 = nullptr;  // "窗体向右伸展"
  Label* Label1 = nullptr;
  Edit* Edit1 = nullptr;           // extent
  Label* Label3 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // appear: "空白", "装饰图像1".., "装饰框架1"..
  QCheckBox* CheckBox2 = nullptr;  // move
  // The down-stretch group: CheckBox3 leads Label2, Edit2, Label4, ComboBox2, CheckBox4.
  QCheckBox* CheckBox3 = nullptr;  // "窗体向下伸展"
  Label* Label2 = nullptr;
  Edit* Edit2 = nullptr;           // extent2
  Label* Label4 = nullptr;
  QComboBox* ComboBox2 = nullptr;  // appear2
  QCheckBox* CheckBox4 = nullptr;  // move2
  QPushButton* BitBtn2 = nullptr;  // "确  定"
  QPushButton* BitBtn1 = nullptr;  // "退  出"

  // Each group's controls enabled exactly while its leading box is ticked.
  void CheckBox1Click();
  void CheckBox3Click();
  // "确  定": both lengths checked first (a bad one: the conversion message,
  // the field focused, nothing written); then the backup, the eight keys
  // whatever the groups' state, and the close.
  void BitBtn2Click();
  void BitBtn1Click();

  // FormClose: the frame's, which runs its row (dialogs/dialog_frame.cpp).
};

extern TForm20* Form20;
