#pragma once
// TForm41: the help window.
#include "dialogs/dialog_frame.h"

class TForm41 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm41(QWidget* parent = nullptr);
};

extern TForm41* Form41;
