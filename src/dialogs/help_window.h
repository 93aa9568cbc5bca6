#pragma once
// TForm41: the help window.
#include "platform/form.h"

class TForm41 : public Form {
  Q_OBJECT
 public:
  explicit TForm41(QWidget* parent = nullptr);
};

extern TForm41* Form41;
