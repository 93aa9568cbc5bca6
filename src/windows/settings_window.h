#pragma once
// TForm15: the the album's system settings window.
#include "platform/form.h"

class TForm15 : public Form {
  Q_OBJECT
 public:
  explicit TForm15(QWidget* parent = nullptr);
};

extern TForm15* Form15;
