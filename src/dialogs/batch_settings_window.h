#pragma once
// TForm24: the batch control settings dialog "快捷控件设置". Its close is its
// row of the settings dialogs' frame (dialogs/dialog_frame.h).
#include "dialogs/dialog_frame.h"

class TForm24 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm24(QWidget* parent = nullptr);
};

extern TForm24* Form24;
