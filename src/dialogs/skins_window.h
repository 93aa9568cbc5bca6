#pragma once
// TForm11: the interface list dialog "介面转换": the paths of [shell]
// skins1..skins6 in Edit1..Edit6.
#include "dialogs/dialog_frame.h"

class Edit;

class TForm11 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm11(QWidget* parent = nullptr);

  Edit* Edit1 = nullptr;
  Edit* Edit2 = nullptr;
  Edit* Edit3 = nullptr;
  Edit* Edit4 = nullptr;
  Edit* Edit5 = nullptr;
  Edit* Edit6 = nullptr;
  // Edit1..Edit6 by number (nullptr outside 1..6).
  Edit* edit(int n) const;
};

extern TForm11* Form11;
