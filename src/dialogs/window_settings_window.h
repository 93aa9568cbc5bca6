#pragma once
// TForm5: the window settings dialog.
#include "platform/form.h"

class TForm5 : public Form {
  Q_OBJECT
 public:
  explicit TForm5(QWidget* parent = nullptr);
};

extern TForm5* Form5;
