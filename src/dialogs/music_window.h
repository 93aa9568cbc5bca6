#pragma once
// TForm18: the background music dialog.
#include "platform/form.h"

class TForm18 : public Form {
  Q_OBJECT
 public:
  explicit TForm18(QWidget* parent = nullptr);
};

extern TForm18* Form18;
