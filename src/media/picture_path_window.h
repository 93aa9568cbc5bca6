#pragma once
// TForm44: the picture manager path dialog.
#include "platform/form.h"

class TForm44 : public Form {
  Q_OBJECT
 public:
  explicit TForm44(QWidget* parent = nullptr);
};

extern TForm44* Form44;
