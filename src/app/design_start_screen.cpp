/*
 * Paints gradient pictures in memory and puts them into the image boxes of the start window, which
 * must exist by then. One 640 x 480 frame goes to the back, then a table gives each tile its box,
 * size, colour and optional text.
 */
#include "app/design_start_screen.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "app/start_window.h"

namespace {

QImage tile(QSize size, QColor colour, const QString& text = QString()) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the corners outside the rounded rectangle are never
  // painted, so they must be made transparent first.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, size.height());
  fill.setColorAt(0, colour.lighter(130));
  fill.setColorAt(1, colour.darker(130));
  p.setBrush(fill);
  p.setPen(QPen(colour.lighter(160), 2));
  // Inset by one pixel so that the two-pixel pen, centred on the edge, is not clipped at the image
  // border.
  p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), 10, 10);
  if (!text.isEmpty()) {
    QFont font;
    // The text height follows the tile: 145 pixels high gives 36-pixel letters.
    font.setPixelSize(size.height() / 4);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, text);
  }
  return image;
}

QImage frame() {
  QImage image(640, 480, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient fill(0, 0, 640, 480);
  fill.setColorAt(0, QColor(18, 32, 64));
  fill.setColorAt(1, QColor(4, 8, 20));
  p.fillRect(image.rect(), fill);
  p.setPen(QPen(QColor(90, 130, 200), 2));
  p.drawRect(QRect(1, 1, 637, 477));
  return image;
}

}  // namespace

void DrawDesignStartScreen(TForm1& w) {
  w.Image7->setPicture(frame());
  w.Image7->lower();  // the frame lies under the tiles
  struct Tile {
    Image* box;
    QSize size;
    QColor colour;
    const char* text;
  };
  const Tile tiles[] = {
      {w.Image2, {410, 145}, QColor(40, 90, 170), "TessalyXP  V3.02"},
      {w.Image3, {410, 120}, QColor(50, 120, 160), nullptr},
      {w.Image4, {115, 110}, QColor(170, 70, 60), nullptr},
      {w.Image5, {115, 110}, QColor(60, 150, 80), nullptr},
      {w.Image6, {115, 110}, QColor(190, 150, 40), nullptr},
      {w.Image8, {160, 40}, QColor(90, 90, 120), nullptr},
      {w.Image9, {190, 70}, QColor(120, 70, 160), nullptr},
      {w.Image10, {150, 70}, QColor(60, 130, 150), nullptr},
      {w.Image11, {190, 70}, QColor(150, 90, 60), nullptr},
      {w.Image12, {120, 140}, QColor(70, 110, 170), nullptr},
  };
  for (const Tile& t : tiles) {
    // A null text becomes an empty string, for which tile() draws no letters.
    t.box->setPicture(tile(t.size, t.colour, t.text ? QString::fromLatin1(t.text) : QString()));
    // The box takes the picture's own size, so the table alone decides both.
    t.box->resize(t.size);
  }
}
