#pragma once
// TForm20: the window stretch settings dialog "窗体调节设置：": to the right
// (CheckBox1 "窗体向右伸展", Edit1 "伸展长度：", ComboBox1 the decoration shown,
// CheckBox2 "窗体大小变化后自动调节位置") and downwards (CheckBox3, Edit2,
// ComboBox2, CheckBox4), for [form20] right, extent, appear, move and down,
// extent2, appear2, move2. Label1/Label3 and Label2/Label4 caption the fields
// of each direction.
#include "dialogs/dialog_frame.h"

class Edit;
class Label;
class QCheckBox;
class QComboBox;

class TForm20 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm20(QWidget* parent = nullptr);

  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  Edit* Edit1 = nullptr;
  Edit* Edit2 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  Label* Label1 = nullptr;
  Label* Label2 = nullptr;
  Label* Label3 = nullptr;
  Label* Label4 = nullptr;
};

extern TForm20* Form20;
