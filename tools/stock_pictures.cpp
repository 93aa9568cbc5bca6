/*
 * Paints a set of pictures with QPainter and saves them below a given folder, so no ready-made
 * image files are needed. A table gives each fixed picture its size, colour, label and kind of
 * drawing, and one painting routine turns a row into an image. Numbered pictures go through the
 * same routine with a temporary row and get their number painted on top. The folder is made first,
 * then the pictures are saved, and the guide is written last; the first failure ends the run. Text
 * is drawn, so a QGuiApplication must exist before the call.
 */
#include "stock_pictures.h"

#include "guide_interfaces.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

enum class Art { Panel, Glyph, Strip, Icon, Rim };

// Both strings must be non-null: the name's extension picks the file format, and an empty label
// means no text.
struct StockPicture {
  const char* name;
  int width;
  int height;
  unsigned rgb;
  const char* label;
  Art art;
};

// name, size, colour, text drawn on it, kind of drawing
const StockPicture kPictures[] = {
    {"CAPTION.bmp", 573, 30, 0x2f5f9f, "", Art::Strip},
    {"about.jpg", 72, 24, 0x3b7dd8, "关于", Art::Panel},
    {"aboutbox.jpg", 465, 349, 0x2f5f9f, "Tessaly 电子相册", Art::Panel},
    {"aboutpic.jpg", 168, 292, 0x9d5d2b, "Tessaly", Art::Panel},
    {"allpic.jpg", 72, 24, 0x3b9d58, "全部", Art::Panel},
    {"captionpic.jpg", 72, 24, 0x7d3bd8, "标题", Art::Panel},
    {"change.jpg", 120, 90, 0xd87d3b, "", Art::Panel},
    {"egis.jpg", 72, 24, 0x8d6b2b, "屏保", Art::Panel},
    {"formpic.jpg", 72, 24, 0x2b8d8d, "调节", Art::Panel},
    {"seepic.jpg", 72, 24, 0x2b6d8d, "调节", Art::Panel},
    {"htm.jpg", 72, 24, 0x2b4d9d, "主页", Art::Panel},
    {"mail.jpg", 72, 24, 0x9d2b4d, "邮件", Art::Panel},
    {"pageforpic.jpg", 72, 24, 0x5d5d5d, "第1页", Art::Panel},
    {"shell.jpg", 72, 24, 0x4d9d2b, "换肤", Art::Panel},
    {"soft.jpg", 72, 24, 0x9d8d2b, "附件", Art::Panel},
    {"sys.jpg", 72, 24, 0x6d2b9d, "设置", Art::Panel},
    {"wall.jpg", 72, 24, 0x2b9d7d, "墙纸", Art::Panel},
    {"rim.jpg", 72, 24, 0x9d5d2b, "边框", Art::Panel},
    {"picshell.jpg", 280, 280, 0xe8e0d0, "", Art::Panel},
    {"pic.bmp", 100, 75, 0x7fa7c7, "", Art::Panel},
    {"ptt.bmp", 100, 75, 0xa77fc7, "ptt", Art::Panel},
    {"close1.bmp", 20, 20, 0xc03030, "×", Art::Glyph},
    {"close2.bmp", 20, 20, 0xff5050, "×", Art::Glyph},
    {"minimize1.bmp", 20, 20, 0x3060c0, "－", Art::Glyph},
    {"minimize2.bmp", 20, 20, 0x5080ff, "－", Art::Glyph},
    {"n1.bmp", 20, 20, 0x308030, "|<", Art::Glyph},
    {"n2.bmp", 20, 20, 0x308030, "<", Art::Glyph},
    {"n3.bmp", 20, 20, 0x308030, ">", Art::Glyph},
    {"n4.bmp", 20, 20, 0x308030, ">|", Art::Glyph},
    {"nn1.bmp", 20, 20, 0x806030, "<", Art::Glyph},
    {"nn2.bmp", 20, 20, 0x806030, ">", Art::Glyph},
    {"rimform.bmp", 300, 300, 0x8080c0, "", Art::Rim},
    {"bmp.ico", 32, 32, 0x3080c0, "B", Art::Icon},
    {"jpg.ico", 32, 32, 0xc08030, "J", Art::Icon},
    {"ptt.ico", 32, 32, 0x8030c0, "P", Art::Icon},
};

// Splits 0xRRGGBB into its bytes, so 0x2f5f9f gives 47, 95, 159; bits above the lowest 24 are
// ignored.
QColor colourOf(unsigned rgb) { return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }

QImage draw(const StockPicture& p) {
  // Only icons need an alpha channel, for their see-through corners. A new QImage holds
  // uninitialised pixels, so every branch below has to cover the whole area before adding detail.
  QImage img(p.width, p.height, p.art == Art::Icon ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const QColor base = colourOf(p.rgb);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  switch (p.art) {
    case Art::Glyph:
      // The lower-left pixel is the transparent colour of a glyph: keep it plain white.
      img.fill(Qt::white);
      g.setBrush(base);
      g.setPen(Qt::NoPen);
      g.drawEllipse(QRectF(1.5, 1.5, p.width - 3, p.height - 3));
      break;
    case Art::Icon:
      img.fill(Qt::transparent);
      g.setBrush(base);
      g.setPen(base.darker());
      g.drawRoundedRect(QRectF(1, 1, p.width - 2, p.height - 2), 5, 5);
      break;
    case Art::Rim: {
      img.fill(Qt::white);
      QPainterPath ring;
      ring.addEllipse(QRectF(4, 4, p.width - 8, p.height - 8));
      g.fillPath(ring, base);
      break;
    }
    case Art::Strip:
    case Art::Panel: {
      QLinearGradient grad(0, 0, 0, p.height);
      grad.setColorAt(0, base.lighter(130));
      grad.setColorAt(1, base.darker(120));
      g.fillRect(img.rect(), grad);
      g.setPen(base.darker(160));
      // drawRect outlines one pixel beyond the rectangle's width and height, so the rectangle is
      // shrunk to keep the right and bottom edges inside the image.
      g.drawRect(img.rect().adjusted(0, 0, -1, -1));
      break;
    }
  }
  if (*p.label) {
    QFont f("WenQuanYi Zen Hei");
    // Two thirds of the height, held between 9 and 16 pixels: a height of 20 gives 13, while 349
    // is cut to 16.
    f.setPixelSize(std::max(9, std::min(p.height * 2 / 3, 16)));
    f.setBold(true);
    g.setFont(f);
    g.setPen(p.art == Art::Panel ? Qt::white : Qt::white);
    g.drawText(img.rect(), Qt::AlignCenter, QString::fromUtf8(p.label));
  }
  g.end();
  return img;
}

// A panel with its number written large on it.
QImage numbered(int n, unsigned rgb, int pixels) {
  // The label stays empty because draw caps its text at 16 pixels, and the number is wanted
  // larger.
  QImage img = draw(StockPicture{"", 100, 75, rgb, "", Art::Panel});
  QPainter g(&img);
  QFont f("WenQuanYi Zen Hei");
  f.setPixelSize(pixels);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(img.rect(), Qt::AlignCenter, QString::number(n));
  g.end();
  return img;
}

}  // namespace

bool writeStockData(const QString& folder) {
  const QString pic = folder + "/DATA/pic";
  // mkpath also succeeds when the folder already exists, so a repeated run overwrites the
  // pictures.
  if (!QDir().mkpath(pic)) return false;
  // The main and sub pictures' defaults "s1.jpg" .. "s10.jpg" and "1.jpg" .. "20.jpg".
  for (int n = 1; n <= 10; ++n)
    if (!numbered(n, 0x204060 + n * 0x101808, 28).save(pic + QString("/s%1.jpg").arg(n), "JPG", 90)) return false;
  for (int n = 1; n <= 20; ++n)
    if (!numbered(n, 0x406020 + n * 0x080c04, 24).save(pic + QString("/%1.jpg").arg(n), "JPG", 90)) return false;
  for (const StockPicture& p : kPictures) {
    const QString name = QString::fromLatin1(p.name);
    // The text after the last dot names the format, so "CAPTION.bmp" is saved as BMP. Saving fails
    // if Qt has no writer for it; ICO comes from an image format plugin.
    const QString format = name.section('.', -1).toUpper() == "JPG" ? "JPG" : name.section('.', -1).toUpper();
    if (!draw(p).save(pic + "/" + name, format.toLatin1().constData())) return false;
  }
  // Pictures already saved stay on disk even if this last step returns false.
  return writeWizardGuide(folder);
}
