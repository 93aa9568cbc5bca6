#pragma once
// TForm47: the picture format converter.
#include "platform/form.h"

class TForm47 : public Form {
  Q_OBJECT
 public:
  explicit TForm47(QWidget* parent = nullptr);
  // Closing brings the designer back (it stepped aside for this window).
  void FormClose(TCloseAction& action) override;
};

extern TForm47* Form47;
