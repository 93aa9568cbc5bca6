#pragma once
// TForm24: the batch control settings dialog.
#include "platform/form.h"

class TForm24 : public Form {
  Q_OBJECT
 public:
  explicit TForm24(QWidget* parent = nullptr);
};

extern TForm24* Form24;
