#pragma once
// TForm48: the format converter save-path dialog.
#include "platform/form.h"

class TForm48 : public Form {
  Q_OBJECT
 public:
  explicit TForm48(QWidget* parent = nullptr);
};

extern TForm48* Form48;
