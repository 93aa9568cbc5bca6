#pragma once
// TForm37: the picture viewer settings.
#include "platform/form.h"

class TForm37 : public Form {
  Q_OBJECT
 public:
  explicit TForm37(QWidget* parent = nullptr);
};

extern TForm37* Form37;
