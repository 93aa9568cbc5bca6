#pragma once
// TForm32: the album wizard.
#include "platform/form.h"

class TForm32 : public Form {
  Q_OBJECT
 public:
  explicit TForm32(QWidget* parent = nullptr);
};

extern TForm32* Form32;
