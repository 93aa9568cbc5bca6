#pragma once
// TForm22: the small picture browser.
#include "platform/controls.h"
#include "platform/form.h"

class TForm22 : public Form {
  Q_OBJECT
 public:
  explicit TForm22(QWidget* parent = nullptr);

  Image* Image1 = nullptr;  // the picture shown
};

extern TForm22* Form22;
