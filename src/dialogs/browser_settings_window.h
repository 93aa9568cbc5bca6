#pragma once
// TForm23: the picture browser settings dialog.
#include "platform/form.h"

class TForm23 : public Form {
  Q_OBJECT
 public:
  explicit TForm23(QWidget* parent = nullptr);
};

extern TForm23* Form23;
