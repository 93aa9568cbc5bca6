#pragma once
// TForm12: the about box of the designer.
#include "platform/form.h"

class TForm12 : public Form {
  Q_OBJECT
 public:
  explicit TForm12(QWidget* parent = nullptr);
};

extern TForm12* Form12;
