#pragma once
// TForm26: the full-screen settings dialog "全屏设置：". Closing it runs its row of the dialogs' close table
// (dialogs/dialog_close.h).
#include "platform/form.h"

class TForm26 : public Form {
  Q_OBJECT
 public:
  explicit TForm26(QWidget* parent = nullptr);
  void FormClose(TCloseAction& action) override;
};

extern TForm26* Form26;
