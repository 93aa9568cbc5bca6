#include "media/music_bar_window.h"

#include "platform/error.h"

TForm39* Form39 = nullptr;

namespace {
struct SongButton {
  SpeedButton* TForm39::*button;
  const char* name;
  const char* caption;
  int left;
  void (TForm39::*click)();
};
const SongButton kButtons[] = {
    {&TForm39::FlatSpeedButton5, "FlatSpeedButton5", "|<", 0, &TForm39::FlatSpeedButton5Click},
    {&TForm39::FlatSpeedButton6, "FlatSpeedButton6", "<", 40, &TForm39::FlatSpeedButton6Click},
    {&TForm39::FlatSpeedButton7, "FlatSpeedButton7", "|>", 80, &TForm39::FlatSpeedButton7Click},
    {&TForm39::FlatSpeedButton8, "FlatSpeedButton8", ">", 120, &TForm39::FlatSpeedButton8Click},
    {&TForm39::FlatSpeedButton9, "FlatSpeedButton9", ">|", 160, &TForm39::FlatSpeedButton9Click},
};
}  // namespace

TForm39::TForm39(QWidget* parent) : Form("Form39", parent) {
  for (const SongButton& b : kButtons) {
    auto* button = new SpeedButton(this, QString::fromLatin1(b.name));
    button->setCaption(QString::fromUtf8(b.caption));
    button->setFlat(true);
    button->setBounds(b.left, 0, 41, 25);
    const auto click = b.click;
    connect(button, &SpeedButton::clicked, this, [this, click] { guard([&] { (this->*click)(); }); });
    this->*b.button = button;
  }
}
