#pragma once
// TForm25: the other settings dialog.
#include "dialogs/dialog_frame.h"

class TForm25 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm25(QWidget* parent = nullptr);
};

extern TForm25* Form25;
