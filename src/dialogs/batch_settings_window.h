#pragma once
// TForm24: the batch control settings dialog "快捷控件设置". Closing it runs its row of the dialogs' close table
// (dialogs/dialog_close.h).
#include "platform/form.h"

class TForm24 : public Form {
  Q_OBJECT
 public:
  explicit TForm24(QWidget* parent = nullptr);
  void FormClose(TCloseAction& action) override;
};

extern TForm24* Form24;
