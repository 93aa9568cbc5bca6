#pragma once
// Tform27: the full-screen picture viewer.
#include "platform/form.h"

class Tform27 : public Form {
  Q_OBJECT
 public:
  explicit Tform27(QWidget* parent = nullptr);
};

extern Tform27* Form27;
