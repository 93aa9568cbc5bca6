#pragma once
// TForm38: the picture viewer control bar.
#include "platform/form.h"

class TForm38 : public Form {
  Q_OBJECT
 public:
  explicit TForm38(QWidget* parent = nullptr);
};

extern TForm38* Form38;
