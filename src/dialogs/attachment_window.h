#pragma once
// TForm19: the attachment dialog "附件制作". Closing it runs its row of the dialogs' close table
// (dialogs/dialog_close.h).
#include "platform/form.h"

class TForm19 : public Form {
  Q_OBJECT
 public:
  explicit TForm19(QWidget* parent = nullptr);
  void FormClose(TCloseAction& action) override;
};

extern TForm19* Form19;
