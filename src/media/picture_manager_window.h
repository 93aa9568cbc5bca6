#pragma once
// TForm42: the picture manager.
#include "platform/form.h"

class TForm42 : public Form {
  Q_OBJECT
 public:
  explicit TForm42(QWidget* parent = nullptr);
};

extern TForm42* Form42;
