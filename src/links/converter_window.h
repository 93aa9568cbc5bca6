#pragma once
// TForm31: the link data converter.
#include "platform/form.h"

class TForm31 : public Form {
  Q_OBJECT
 public:
  explicit TForm31(QWidget* parent = nullptr);
};

extern TForm31* Form31;
