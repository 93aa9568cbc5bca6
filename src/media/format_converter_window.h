#pragma once
// TForm47: the picture format converter.
#include "platform/form.h"

class TForm47 : public Form {
  Q_OBJECT
 public:
  explicit TForm47(QWidget* parent = nullptr);
};

extern TForm47* Form47;
