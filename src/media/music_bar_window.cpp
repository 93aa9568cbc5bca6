#include "media/music_bar_window.h"

TForm39* Form39 = nullptr;

TForm39::TForm39(QWidget* parent) : Form("Form39", parent) {
  FlatSpeedButton7 = new SpeedButton(this, QStringLiteral("FlatSpeedButton7"));
  FlatSpeedButton7->setCaption(QStringLiteral("|>"));
}
