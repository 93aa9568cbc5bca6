#pragma once
// TForm10: the association dialog "关联设置：": which main controls work as
// main controls of another kind ([form10] checkbox1..checkbox6) and which sub
// controls the page-turning controls follow ([form10] page). The designer's
// "关联设置" fills it; closing it runs its row of the settings dialogs' frame
// (dialogs/dialog_frame.h). There is no cancel: the caption bar's close leaves
// without writing.
#include <QCheckBox>
#include <QComboBox>

#include "dialogs/dialog_frame.h"

class QPushButton;

class TForm10 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm10(QWidget* parent = nullptr);

  QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr,
            *CheckBox4 = nullptr, *CheckBox5 = nullptr, *CheckBox6 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // "默认", "主按钮", "主图像", "主标题"
  QPushButton* BitBtn2 = nullptr;  // "确  定"

  // FormActivate (the frame's, once per showing): ProjectIni re-created on the
  // program folder's "\sys.dat".
  void DialogActivate() override;
  // The backup, the six boxes and `page` (-1 with no item) through ProjectIni, close.
  void BitBtn2Click();

  // FormClose: the frame's, which runs its row (dialogs/dialog_frame.cpp).
};

extern TForm10* Form10;
