#pragma once
// TForm4: the control property dialog.
#include "dialogs/dialog_frame.h"

class TForm4 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);
};

extern TForm4* Form4;
