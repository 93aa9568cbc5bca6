#pragma once
// TForm4: the control property dialog.
#include "platform/form.h"

class TForm4 : public Form {
  Q_OBJECT
 public:
  explicit TForm4(QWidget* parent = nullptr);
};

extern TForm4* Form4;
