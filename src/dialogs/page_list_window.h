#pragma once
// TForm21: the page list dialog.
#include "platform/form.h"

class TForm21 : public Form {
  Q_OBJECT
 public:
  explicit TForm21(QWidget* parent = nullptr);
};

extern TForm21* Form21;
