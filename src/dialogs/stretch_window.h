#pragma once
// TForm20: the window stretch settings dialog.
#include "platform/form.h"

class TForm20 : public Form {
  Q_OBJECT
 public:
  explicit TForm20(QWidget* parent = nullptr);
};

extern TForm20* Form20;
