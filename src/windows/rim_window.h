#pragma once
// TForm29: the picture-shaped rim window.
#include "platform/form.h"

class TForm29 : public Form {
  Q_OBJECT
 public:
  explicit TForm29(QWidget* parent = nullptr);
};

extern TForm29* Form29;
