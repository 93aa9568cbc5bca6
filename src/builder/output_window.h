#pragma once
// TForm34: the album output dialog.
#include "platform/form.h"

class TForm34 : public Form {
  Q_OBJECT
 public:
  explicit TForm34(QWidget* parent = nullptr);
};

extern TForm34* Form34;
