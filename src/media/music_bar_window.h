#pragma once
// TForm39: the music bar.
#include "platform/form.h"

class TForm39 : public Form {
  Q_OBJECT
 public:
  explicit TForm39(QWidget* parent = nullptr);
};

extern TForm39* Form39;
