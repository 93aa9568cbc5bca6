#pragma once
// TForm6: the designer window.
#include "platform/form.h"

class TForm6 : public Form {
  Q_OBJECT
 public:
  explicit TForm6(QWidget* parent = nullptr);
};

extern TForm6* Form6;
