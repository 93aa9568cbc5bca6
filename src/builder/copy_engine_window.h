#pragma once
// TForm33: the album builder copy engine.
#include "platform/form.h"

class TForm33 : public Form {
  Q_OBJECT
 public:
  explicit TForm33(QWidget* parent = nullptr);
};

extern TForm33* Form33;
