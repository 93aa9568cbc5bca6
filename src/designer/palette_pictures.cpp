/*
 * Paints the palette's pictures in code, each call returning a new image and keeping no state.
 * Every picture starts from a transparent fill, needed because a new QImage has undefined pixels,
 * and is then painted from back to front. The two photo pictures share one routine and differ in
 * mark and sky colour.
 */
#include "designer/palette_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/vcl_font.h"

namespace PalettePictures {

namespace {

// The substitutions are installed before the font is made, so that they can apply to its family.
// The size is in pixels, not points, which keeps the marks within their fixed boxes at any screen
// resolution.
QFont markFont(int pixels) {
  VclFont::installSubstitutions();
  QFont f(QStringLiteral("宋体"));
  f.setPixelSize(pixels);
  f.setBold(true);
  return f;
}

// A photo in a white mount: sky, hill and sun, with a mark in the corner.
QImage photo(const QString& mark, QColor sky) {
  QImage img(58, 58, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QColor(90, 90, 90));
  g.setBrush(Qt::white);
  // The half-pixel offset puts the 1-pixel outline on whole pixels: at 1.5 it covers 1 to 2, so
  // antialiasing does not blur it.
  g.drawRect(QRectF(1.5, 1.5, 55, 55));
  const QRectF inner(6, 6, 46, 46);
  QLinearGradient air(inner.topLeft(), inner.bottomLeft());
  air.setColorAt(0, sky.lighter(140));
  air.setColorAt(1, sky);
  g.fillRect(inner, air);
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(250, 210, 60));
  g.drawEllipse(QRectF(36, 11, 10, 10));
  QPainterPath hill;
  hill.moveTo(6, 52);
  // The end and control points all lie within the inner square, so the curve cannot run over the
  // white mount.
  hill.cubicTo(18, 28, 30, 30, 52, 44);
  hill.lineTo(52, 52);
  hill.closeSubpath();
  g.setBrush(QColor(70, 140, 70));
  g.drawPath(hill);
  g.setFont(markFont(14));
  // Text is drawn with the pen, which is still Qt::NoPen from the sun and the hill.
  g.setPen(Qt::white);
  g.drawText(QRectF(8, 8, 18, 18), Qt::AlignCenter, mark);
  return img;
}

}  // namespace

QImage mainPicture() { return photo(QStringLiteral("主"), QColor(70, 130, 200)); }
QImage subPicture() { return photo(QStringLiteral("副"), QColor(120, 100, 190)); }

QImage decorationPicture() {
  QImage img(48, 48, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QPainterPath star;
  // Ten points 36 degrees apart alternate between radius 21 and 9, giving five tips. The -90 turns
  // the first one upwards, as y grows downwards: i = 0 gives (24, 3), i = 1 about (29.3, 16.7).
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? 9.0 : 21.0;
    const double a = (i * 36.0 - 90.0) * M_PI / 180.0;
    const QPointF p(24 + r * std::cos(a), 24 + r * std::sin(a));
    i ? star.lineTo(p) : star.moveTo(p);
  }
  star.closeSubpath();
  QLinearGradient fill(0, 0, 48, 48);
  fill.setColorAt(0, QColor(255, 220, 90));
  fill.setColorAt(1, QColor(220, 120, 40));
  g.setPen(QPen(QColor(150, 80, 20), 1.5));
  g.setBrush(fill);
  g.drawPath(star);
  return img;
}

QImage framePicture() {
  QImage img(65, 41, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter g(&img);
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(Qt::white);
  g.drawRect(QRect(1, 1, 62, 38));
  g.setPen(QPen(QColor(40, 90, 170), 3));
  g.setBrush(Qt::NoBrush);
  // With NoBrush the white inside stays. The line runs 5 pixels in from the outer one on each
  // side: 6 against 1 at the left, 58 against 63 at the right.
  g.drawRect(QRect(6, 6, 52, 28));
  return img;
}

QImage logoPicture() {
  QImage img(80, 69, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient face(0, 0, 0, 69);
  face.setColorAt(0, QColor(90, 150, 220));
  face.setColorAt(1, QColor(30, 70, 140));
  g.setPen(QPen(QColor(20, 40, 90), 1.5));
  g.setBrush(face);
  g.drawRoundedRect(QRectF(2, 2, 76, 65), 10, 10);
  g.setFont(markFont(22));
  g.setPen(Qt::white);
  // The two text boxes meet at y = 40 and end at 62, inside the card's lower edge at 67.
  g.drawText(QRectF(2, 4, 76, 36), Qt::AlignCenter, QStringLiteral("相册"));
  g.setFont(markFont(11));
  g.drawText(QRectF(2, 40, 76, 22), Qt::AlignCenter, QStringLiteral("控件"));
  return img;
}

}  // namespace PalettePictures
