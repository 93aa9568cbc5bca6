#pragma once
// TForm25: the other settings dialog.
#include "platform/form.h"

class TForm25 : public Form {
  Q_OBJECT
 public:
  explicit TForm25(QWidget* parent = nullptr);
};

extern TForm25* Form25;
