#pragma once
// TForm19: the attachment dialog.
#include "platform/form.h"

class TForm19 : public Form {
  Q_OBJECT
 public:
  explicit TForm19(QWidget* parent = nullptr);
};

extern TForm19* Form19;
