#pragma once
// TForm16: the shared text dialog.
#include "platform/form.h"

class TForm16 : public Form {
  Q_OBJECT
 public:
  explicit TForm16(QWidget* parent = nullptr);
};

extern TForm16* Form16;
