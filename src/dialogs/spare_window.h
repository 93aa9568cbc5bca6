#pragma once
// TForm35: the unused spare window.
#include "platform/form.h"

class TForm35 : public Form {
  Q_OBJECT
 public:
  explicit TForm35(QWidget* parent = nullptr);
};

extern TForm35* Form35;
