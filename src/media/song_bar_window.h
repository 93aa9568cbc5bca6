#pragma once
// TForm40: the song name bar.
#include "platform/form.h"

class TForm40 : public Form {
  Q_OBJECT
 public:
  explicit TForm40(QWidget* parent = nullptr);
};

extern TForm40* Form40;
