#pragma once
// TForm2: the decoration window behind the main window.
#include "platform/form.h"

class TForm2 : public Form {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);
};

extern TForm2* Form2;
