#pragma once
// TForm36: the new album dialog.
#include "platform/form.h"

class TForm36 : public Form {
  Q_OBJECT
 public:
  explicit TForm36(QWidget* parent = nullptr);
};

extern TForm36* Form36;
