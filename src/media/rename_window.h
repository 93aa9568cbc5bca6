#pragma once
// TForm43: the batch rename.
#include "platform/form.h"

class TForm43 : public Form {
  Q_OBJECT
 public:
  explicit TForm43(QWidget* parent = nullptr);
};

extern TForm43* Form43;
