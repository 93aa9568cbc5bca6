#include "dialogs/music_window.h"

TForm18* Form18 = nullptr;

TForm18::TForm18(QWidget* parent) : SettingsDialog("Form18", parent) {
  MediaPlayer1 = Services::media().createPlayer(this);
  if (MediaPlayer1) MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
}
