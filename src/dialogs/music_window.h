#pragma once
// TForm18: the background music dialog.
#include <memory>

#include "dialogs/dialog_frame.h"
#include "platform/services.h"

class TForm18 : public SettingsDialog {
  Q_OBJECT
 public:
  explicit TForm18(QWidget* parent = nullptr);

  std::unique_ptr<MediaPlayer> MediaPlayer1;  // plays the song tried out in the list
};

extern TForm18* Form18;
