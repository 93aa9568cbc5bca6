#pragma once
// TForm28: the quick page filler.
#include "platform/form.h"

class TForm28 : public Form {
  Q_OBJECT
 public:
  explicit TForm28(QWidget* parent = nullptr);
};

extern TForm28* Form28;
