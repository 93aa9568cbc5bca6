#pragma once
// TForm45: the lyrics maker.
#include "platform/form.h"

class TForm45 : public Form {
  Q_OBJECT
 public:
  explicit TForm45(QWidget* parent = nullptr);
};

extern TForm45* Form45;
