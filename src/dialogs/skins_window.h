#pragma once
// TForm11: the interface (skins) dialog.
#include "platform/form.h"

class TForm11 : public Form {
  Q_OBJECT
 public:
  explicit TForm11(QWidget* parent = nullptr);
};

extern TForm11* Form11;
