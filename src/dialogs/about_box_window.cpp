/*
 * Shows two pictures, a version label and an OK button, with the second picture kept hidden until
 * the label has been pressed often enough. Activation zeroes the press count and fills whichever
 * picture control is still empty; the presses then count up within that one showing. Closing
 * normally hides the second picture again and hands the rest to the base class.
 */
#include "dialogs/about_box_window.h"

#include <QPushButton>

#include "album_files/album_path.h"
#include "media/picture_manager_window.h"
#include "platform/caption_bar.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/label.h"
#include "player/playback_context.h"

TForm12* Form12 = nullptr;

TForm12::TForm12(QWidget* parent) : SettingsDialog("Form12", parent) {
  SetCaption(QStringLiteral("关于..."));
  Image3 = new Image(this, QStringLiteral("Image3"));
  Image3->setBounds(3, 29, 465, 349);
  Image3->setAutoSize(true);
  Image3->show();
  Label1 = new Label(this, QStringLiteral("Label1"));
  Label1->setCaption(QStringLiteral("版本：3.02"));
  Label1->setTransparent(true);
  Label1->move(8, 240);
  Label1->show();
  Image1 = new Image(this, QStringLiteral("Image1"));
  Image1->setBounds(10, 40, 168, 292);
  Image1->setAutoSize(true);
  Image1->hide();
  Button1 = new QPushButton(QStringLiteral("确  定"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(376, 340, 80, 26);
  connect(Label1, &Control::mouseDown, this, [this] { guard([this] { Label1MouseDown(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { guard([this] { Button1Click(); }); });
  // The caption bar, over the band the controls leave free at the top.
  new CaptionBar(this, CaptionBar::OverClient);
}

void TForm12::DialogActivate() {
  AboutClickCount = 0;
  // The program's own pictures, drawn by the stock picture tool into DATA\pic.
  const struct {
    Image* image;
    const char* stored;
  } pictures[] = {{Image3, "\\DATA\\pic\\aboutbox.jpg"}, {Image1, "\\DATA\\pic\\aboutpic.jpg"}};
  // A file that is not there is skipped without an error, and its control is tried again at the
  // next activation.
  for (const auto& p : pictures)
    if (!p.image->hasPicture() && AlbumPath::fileExists(Playback::programFolder(), QString::fromLatin1(p.stored)))
      p.image->loadFromFile(AlbumPath::resolve(Playback::programFolder(), QString::fromLatin1(p.stored)));
  // The label at 8,240 lies inside Image3's area, so it must be in front to be seen and pressed.
  Label1->raise();
}

void TForm12::Label1MouseDown() {
  // Tests for exactly 8: a ninth press changes nothing.
  if (++AboutClickCount == 8) Image1->show();
}

void TForm12::Button1Click() { Close(); }

void TForm12::FormClose(TCloseAction& action) {
  // Form42 is tested for null first, as the picture manager may not have been created.
  if (!(Form42 && Form42->isVisible())) Image1->hide();
  SettingsDialog::FormClose(action);
}
