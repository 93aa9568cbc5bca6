#pragma once
// TForm14: the the album's about window.
#include "platform/form.h"

class TForm14 : public Form {
  Q_OBJECT
 public:
  explicit TForm14(QWidget* parent = nullptr);
};

extern TForm14* Form14;
