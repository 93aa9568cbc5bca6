#pragma once
// TForm12: the about box of the designer "关于...". Its close is its
// row of the settings dialogs' frame (dialogs/dialog_frame.h).
#include "dialogs/dialog_frame.h"

class TForm12 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm12(QWidget* parent = nullptr);
};

extern TForm12* Form12;
