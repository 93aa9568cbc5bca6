#pragma once
// TForm26: the full-screen settings dialog.
#include "platform/form.h"

class TForm26 : public Form {
  Q_OBJECT
 public:
  explicit TForm26(QWidget* parent = nullptr);
};

extern TForm26* Form26;
