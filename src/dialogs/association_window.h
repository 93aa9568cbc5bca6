#pragma once
// TForm10: the association settings dialog.
#include "platform/form.h"

class TForm10 : public Form {
  Q_OBJECT
 public:
  explicit TForm10(QWidget* parent = nullptr);
};

extern TForm10* Form10;
