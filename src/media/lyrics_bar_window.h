#pragma once
// TForm46: the lyrics bar.
#include "platform/form.h"

class TForm46 : public Form {
  Q_OBJECT
 public:
  explicit TForm46(QWidget* parent = nullptr);
};

extern TForm46* Form46;
