#pragma once
// TForm12: the about box of the designer "关于...". Closing it runs its row of the dialogs' close table
// (dialogs/dialog_close.h).
#include "platform/form.h"

class TForm12 : public Form {
  Q_OBJECT
 public:
  explicit TForm12(QWidget* parent = nullptr);
  void FormClose(TCloseAction& action) override;
};

extern TForm12* Form12;
