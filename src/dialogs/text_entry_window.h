#pragma once
// TForm17: the text entry dialog.
#include "platform/form.h"

class TForm17 : public Form {
  Q_OBJECT
 public:
  explicit TForm17(QWidget* parent = nullptr);
};

extern TForm17* Form17;
