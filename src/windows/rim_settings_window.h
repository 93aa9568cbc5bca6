#pragma once
// TForm30: the rim window settings.
#include "platform/form.h"

class TForm30 : public Form {
  Q_OBJECT
 public:
  explicit TForm30(QWidget* parent = nullptr);
};

extern TForm30* Form30;
