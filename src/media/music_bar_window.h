#pragma once
// TForm39: the music bar.
#include "platform/form.h"
#include "platform/speed_button.h"

class TForm39 : public Form {
  Q_OBJECT
 public:
  explicit TForm39(QWidget* parent = nullptr);

  // The play button: "||" while playing, "|>" while stopped.
  SpeedButton* FlatSpeedButton7 = nullptr;
};

extern TForm39* Form39;
