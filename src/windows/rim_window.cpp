#include "windows/rim_window.h"

TForm29* Form29 = nullptr;

TForm29::TForm29(QWidget* parent) : Form("Form29", parent) {
  Image1 = new Image(this, QStringLiteral("Image1"));
  Image1->setAutoSize(true);
  Edit1 = new Edit(this, QStringLiteral("Edit1"));
  Edit1->hide();
}

void TForm29::Button1Click() {
  const QImage picture = Image1->picture().decodedFor(QSize());
  if (picture.isNull()) return;
  const QRegion region = RegionWithoutColour(picture, picture.pixel(0, 0));
  if (!region.isEmpty()) SetRegion(region);
}
