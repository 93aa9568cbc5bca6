#pragma once
// TForm1: the start window.
#include "platform/form.h"

class TForm1 : public Form {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
};

extern TForm1* Form1;
