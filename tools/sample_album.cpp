#include "sample_album.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QtEndian>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/gbk.h"
#include "ini_text.h"
#include "landscape.h"
#include "stock_pictures.h"

// The sample album "四季" (four seasons): three main buttons, two main pictures
// and two main titles, each owning a link file of two pages; six sub pictures,
// four sub buttons and four sub titles; a shared picture and text box showing
// the item clicked; a changing picture; a page-number picture; page buttons and
// the item steps; two songs of background music; and the close and minimize
// buttons. Every picture is a photo-like landscape of its season, and every
// main control opens what it says: "春天", "夏天", "秋天" and the main pictures
// (spring and summer, each the first photo of its own pages) the photos of
// their season, "冬日小记" those of winter, "四季杂谈" one of each season.

namespace {

// The colour of item i of main control n of a kind: the caption band of every
// linked photo has its own, so a test can tell from the screen which one is
// shown (the band's left end holds no text).
QColor itemColour(int kind, int n, int page, int item) {
  const int hue = (kind * 97 + n * 61 + page * 29 + item * 43) % 360;
  return QColor::fromHsv(hue, 170, 210);
}

bool saveJpeg(const QImage& img, const QString& file, int quality = 85) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  return img.save(file, "JPG", quality);
}

// A photo of a season with its caption band: the band across the bottom in
// the given colour, the caption on its right half.
QImage photo(QSize size, Season season, unsigned seed, QColor band, const QString& caption) {
  QImage img = drawLandscape(size, season, seed);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  const int bandHeight = size.height() * 16 / 100;
  const QRect strip(0, size.height() - bandHeight, size.width(), bandHeight);
  g.fillRect(strip, band);
  QFont f("WenQuanYi Zen Hei");
  f.setPixelSize(bandHeight * 11 / 20);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(strip.adjusted(size.width() / 3, 0, -size.width() / 30, 0), Qt::AlignRight | Qt::AlignVCenter, caption);
  g.end();
  return img;
}

// The same picture made small (a sub picture's thumbnail).
QImage thumbnail(const QImage& img, QSize size) {
  return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

Season seasonOf(int n) { return Season((n - 1) % 4); }

bool savePicture(const QString& file, int width, int height, QColor colour, const QString& text) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(colour);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QFont f("WenQuanYi Zen Hei");
  g.setPen(Qt::white);
  if (height < 40) {
    // A small label picture: the text fills it.
    f.setPixelSize(height * 3 / 5);
    g.setFont(f);
    g.drawText(img.rect(), Qt::AlignCenter, text);
  } else {
    // The text stays in the lower band: the middle of the picture is its plain colour.
    f.setPixelSize(std::max(10, height / 6));
    g.setFont(f);
    g.drawText(QRect(0, height * 3 / 4, width, height / 4), Qt::AlignCenter, text);
  }
  g.end();
  QDir().mkpath(QFileInfo(file).absolutePath());
  return img.save(file, QFileInfo(file).suffix().compare("bmp", Qt::CaseInsensitive) == 0 ? "BMP" : "JPG",
                  85);
}

bool saveStartPicture(const QString& file) {
  QImage img = drawLandscape(QSize(640, 420), Season::Autumn, 7);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  QFont f("WenQuanYi Zen Hei");
  f.setPixelSize(64);
  g.setFont(f);
  g.setPen(QColor(0, 0, 0, 120));
  g.drawText(img.rect().translated(3, 3), Qt::AlignCenter, QString::fromUtf8("四季相册"));
  g.setPen(Qt::white);
  g.drawText(img.rect(), Qt::AlignCenter, QString::fromUtf8("四季相册"));
  g.end();
  return saveJpeg(img, file);
}

// The title bar: a strip as wide as the main window with the album's name.
bool saveCaption(const QString& file, int width, int height) {
  QImage img(width, height, QImage::Format_RGB32);
  QPainter g(&img);
  QLinearGradient grad(0, 0, 0, height);
  grad.setColorAt(0, QColor(70, 120, 190));
  grad.setColorAt(1, QColor(40, 80, 140));
  g.fillRect(img.rect(), grad);
  QFont f("WenQuanYi Zen Hei");
  f.setPixelSize(height * 3 / 5);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(img.rect().adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8("四季相册"));
  g.end();
  QDir().mkpath(QFileInfo(file).absolutePath());
  return img.save(file, "BMP");
}

// A short tune of sine notes, 8-bit mono PCM.
bool saveTune(const QString& file, const std::vector<double>& notes, int noteMs) {
  const int rate = 11025;
  QByteArray pcm;
  for (double hz : notes) {
    const int n = rate * noteMs / 1000;
    for (int i = 0; i < n; ++i) {
      const double envelope = std::min(1.0, std::min(i, n - i) / (rate * 0.01));
      pcm.append(char(quint8(128 + int(std::sin(2 * M_PI * hz * i / rate) * 50 * envelope))));
    }
  }
  QByteArray wav;
  auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
  auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
  wav.append("RIFF");
  u32(36 + pcm.size());
  wav.append("WAVEfmt ");
  u32(16); u16(1); u16(1); u32(rate); u32(rate); u16(1); u16(8);
  wav.append("data");
  u32(pcm.size());
  wav.append(pcm);
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(wav) == wav.size();
}

bool saveText(const QString& file, const QString& text) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile f(file);
  const QByteArray bytes = Gbk::encode(text);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void font(IniText& ini, const QString& s, int size, int colour, bool bold) {
  ini.set(s, "font.charset", 134);
  ini.set(s, "font.color", colour);
  ini.set(s, "font.name", QString::fromUtf8("宋体"));
  ini.set(s, "font.size", size);
  ini.set(s, "font.style.fsbold", bold ? 1 : 0);
}

const char* const kSeasons[] = {"春", "夏", "秋", "冬"};
const char* const kThings[] = {"花", "树", "山", "水", "云", "鸟"};

}  // namespace

bool writeSampleAlbum(const QString& root) {
  if (!writeStockData(root)) return false;
  const QString album = root + "/DATA/album/";
  IniText sys;
  const int white = 0xFFFFFF;

  sys.set("sys", "keep", "true");
  sys.set("sys", "tryrun", "false");
  sys.set("sys", "newtryrun", "false");

  // Start window: a picture for 2.5 seconds.
  sys.set("form1", "visible", 1);
  sys.set("form1", "picture", "true");
  sys.set("form1", "picline", "\\DATA\\album\\start.jpg");
  sys.set("form1", "align", "auto");
  sys.set("form1", "timer1", 2500);
  sys.set("form1", "radio", "false");
  sys.set("form2", "visible", 0);

  // Main window, centred.
  sys.set("form3", "visible", 1);
  sys.set("form3", "align", "auto");
  sys.set("form3", "width", 640);
  sys.set("form3", "height", 480);
  sys.set("form3", "color", 0x503C28);  // 0x00BBGGRR: a dark blue-grey
  sys.set("form3", "cango", 1);
  // End window: off, with the display time it takes when it is switched on.
  sys.set("form5", "visible", 0);
  sys.set("form5", "timer1", 3000);

  sys.set("form10", "checkbox1", 1);  // main buttons drive the sub pictures
  sys.set("form10", "checkbox2", 0);
  sys.set("form10", "checkbox3", 0);
  sys.set("form10", "checkbox4", 0);
  sys.set("form10", "checkbox5", 0);
  sys.set("form10", "checkbox6", 0);
  sys.set("form10", "page", 0);

  sys.set("form25", "checkbox1", 0);
  sys.set("form25", "checkbox2", 0);
  sys.set("form25", "checkbox3", 1);
  sys.set("form25", "checkbox4", 0);
  sys.set("form25", "checkbox5", 255);
  sys.set("form25", "checkbox6", 1);
  sys.set("form25", "checkbox7", 0);  // links show in the album, not in another program
  sys.set("form25", "checkbox8", 0);
  sys.set("form25", "checkbox9", 1);
  sys.set("form25", "down", 1);

  // The toggles' texts, so that the link toggle reads "off" at start.
  const std::pair<const char*, std::pair<const char*, const char*>> toggles[] = {
      {"music", {"关闭音乐", "打开音乐"}},
      {"wav", {"关闭提示音", "打开提示音"}},
      {"lines", {"关闭连接", "打开连接"}},
      {"ende", {"非自动激活", "自动激活"}}};
  for (const auto& t : toggles) {
    sys.set(t.first, "caption", QString::fromUtf8(t.second.first));
    sys.set(t.first, "caption2", QString::fromUtf8(t.second.second));
  }

  // Title bar, close and minimize.
  sys.set("picforcaption", "visible", "true");
  sys.geometry("picforcaption", 0, 0, 640, 30);
  sys.set("picforcaption", "picture", "\\DATA\\album\\caption.bmp");
  sys.set("picforcaption", "cursor", -22);
  for (const auto& [section, left, glyph] :
       {std::tuple{"closeforbutton", 612, "close1"}, std::tuple{"minimizeforbutton", 588, "minimize1"}}) {
    sys.set(section, "visible", "true");
    sys.geometry(section, left, 5, 22, 20);
    sys.set(section, "flat", 1);
    sys.set(section, "caption", "");
    sys.set(section, "picture", QString("\\DATA\\pic\\%1.bmp").arg(glyph));
  }

  // Main buttons 1..3 (seasons), main pictures 1..2, main titles 1..2.
  for (int n = 1; n <= 3; ++n) {
    const QString s = QString("sbutton%1").arg(n);
    sys.set(s, "visible", "true");
    sys.set(s, "caption", QString::fromUtf8(kSeasons[n - 1]) + QString::fromUtf8("天"));
    sys.geometry(s, 16, 40 + (n - 1) * 44, 100, 36);
    sys.set(s, "flat", 0);
    sys.set(s, "ltems", 1);
    font(sys, s, 12, 0x000000, true);
    sys.set(s, "font.color2", 0x0000C0);
    sys.set(s, "font.size2", 12);
    sys.set(s, "font.name2", QString::fromUtf8("宋体"));
    sys.set(s, "font.style.fsbold2", 1);
    sys.set(s, "sound", "\\DATA\\album\\click.wav");
  }
  for (int n = 1; n <= 2; ++n) {
    const QString s = QString("spicture%1").arg(n);
    sys.set(s, "visible", "true");
    sys.geometry(s, 16, 180 + (n - 1) * 84, 100, 75);
    sys.set(s, "picture", QString("\\DATA\\album\\main%1.jpg").arg(n));
    sys.set(s, "stretch", 1);
    sys.set(s, "cursor", -21);
    sys.set(s, "sound", "\\DATA\\album\\click.wav");
  }
  for (int n = 1; n <= 2; ++n) {
    const QString s = QString("slabel%1").arg(n);
    sys.set(s, "visible", "true");
    sys.set(s, "caption", QString::fromUtf8(n == 1 ? "冬日小记" : "四季杂谈"));
    sys.geometry(s, 20, 350 + (n - 1) * 28, 96, 20);
    sys.set(s, "autosize", 1);
    sys.set(s, "transparent", 1);
    sys.set(s, "cursor", -21);
    font(sys, s, 11, white, false);
  }

  // Sub pictures 1..6 in a grid, sub buttons 1..4, sub titles 1..4.
  for (int i = 1; i <= 6; ++i) {
    const QString s = QString("picture%1").arg(i);
    sys.set(s, "visible", "true");
    sys.geometry(s, 132 + ((i - 1) % 3) * 88, 40 + ((i - 1) / 3) * 70, 80, 60);
    sys.set(s, "stretch", 1);
    sys.set(s, "cursor", -21);
  }
  for (int i = 1; i <= 4; ++i) {
    const QString s = QString("button%1").arg(i);
    sys.set(s, "visible", "true");
    sys.geometry(s, 132 + (i - 1) * 66, 186, 62, 26);
    font(sys, s, 9, 0x000000, false);
    const QString t = QString("label%1").arg(i);
    sys.set(t, "visible", "true");
    sys.geometry(t, 136, 222 + (i - 1) * 22, 250, 18);
    sys.set(t, "autosize", 1);
    sys.set(t, "transparent", 1);
    sys.set(t, "cursor", -21);
    font(sys, t, 10, 0xA0F0FF, false);
  }

  // The shared picture and text box.
  sys.set("allpic", "visible", "true");
  sys.geometry("allpic", 408, 40, 216, 162);
  sys.set("allpic", "picture", "\\DATA\\album\\welcome.jpg");
  sys.set("allpic", "stretch", 1);
  sys.set("memo", "visible", "true");
  sys.geometry("memo", 408, 210, 216, 110);
  sys.set("memo", "BorderStyle", "bssingle");
  sys.set("memo", "color", 0xF0F8FF);
  sys.set("memo", "ScrollBars", "Vertical");
  font(sys, "memo", 10, 0x000000, false);

  // Page buttons, page-number picture, changing picture.
  const char* const pageCaptions[] = {"首页", "上页", "下页", "末页"};
  for (int k = 1; k <= 4; ++k) {
    const QString s = QString("pagebutton%1").arg(k);
    sys.set(s, "visible", "true");
    sys.set(s, "caption", QString::fromUtf8(pageCaptions[k - 1]));
    sys.geometry(s, 132 + (k - 1) * 52, 330, 48, 24);
    font(sys, s, 9, 0x000000, false);
    sys.set(s, "sound", "\\DATA\\album\\click.wav");
  }
  // The item steps "上一个" and "下一个".
  const std::pair<const char*, const char*> steps[] = {{"next1", "上一个"}, {"next2", "下一个"}};
  for (int k = 0; k < 2; ++k) {
    const QString s = QString::fromLatin1(steps[k].first);
    sys.set(s, "visible", "true");
    sys.set(s, "caption", QString::fromUtf8(steps[k].second));
    sys.geometry(s, 132 + k * 52, 360, 48, 24);
    font(sys, s, 9, 0x000000, false);
    sys.set(s, "sound", "\\DATA\\album\\click.wav");
  }
  sys.set("pageforpic", "visible", "true");
  sys.geometry("pageforpic", 340, 330, 60, 24);
  sys.set("pageforpic", "picture", "\\DATA\\album\\page1.jpg");
  sys.set("pageforpic", "stretch", 1);
  sys.set("pages", "time", 2);
  sys.set("pages", "page1", "\\DATA\\album\\page1.jpg");
  sys.set("pages", "page2", "\\DATA\\album\\page2.jpg");

  sys.set("changeforpic", "visible", "true");
  sys.geometry("changeforpic", 408, 330, 120, 90);
  sys.set("changeforpic", "picture", "\\DATA\\album\\change1.jpg");
  sys.set("changeforpic", "stretch", 1);
  sys.set("changeforpic", "time", 3);
  sys.set("changeforpic", "timer", 1500);
  for (int k = 1; k <= 3; ++k)
    sys.set("changeforpic", QString("page%1").arg(k), QString("\\DATA\\album\\change%1.jpg").arg(k));

  // Background music: two short tunes, repeated.
  sys.set("song", "how", 2);
  sys.set("song", "song0", "\\DATA\\album\\tune1.wav");
  sys.set("song", "song1", "\\DATA\\album\\tune2.wav");
  sys.set("song", "cyc", 1);
  sys.set("song", "play", "yes");

  // Every other member of the palette's families is free, as in an album
  // started from the new-album template, so the designer can place more.
  for (const auto& [prefix, count] : {std::pair{"sbutton", 10}, {"button", 20}, {"slabel", 10}, {"label", 20},
                                      {"spicture", 10}, {"picture", 20}, {"pic", 5}, {"shape", 5}})
    for (int k = 1; k <= count; ++k) {
      const QString s = QString::fromLatin1(prefix) + QString::number(k);
      if (!sys.has(s, "visible")) sys.set(s, "visible", "false");
    }

  if (!sys.save(root + "/sys.dat")) return false;

  // Pictures and sounds of the album.
  bool ok = saveStartPicture(album + "start.jpg") && saveCaption(album + "caption.bmp", 640, 30) &&
            saveJpeg(photo(QSize(800, 600), Season::Spring, 11, QColor(70, 110, 160),
                           QString::fromUtf8("欢迎观看四季相册")),
                     album + "welcome.jpg") &&
            savePicture(album + "page1.jpg", 60, 24, QColor(60, 60, 60), QString::fromUtf8("第1页")) &&
            savePicture(album + "page2.jpg", 60, 24, QColor(60, 60, 60), QString::fromUtf8("第2页"));
  for (int k = 1; k <= 3 && ok; ++k)
    ok = saveJpeg(drawLandscape(QSize(400, 300), seasonOf(k + 1), 100 + k), album + QString("change%1.jpg").arg(k));
  ok = ok && saveTune(album + "click.wav", {1320}, 60) &&
       saveTune(album + "tune1.wav", {523, 587, 659, 698, 784, 698, 659, 587}, 300) &&
       saveTune(album + "tune2.wav", {784, 659, 523, 659, 784, 880, 784}, 300);
  if (!ok) return false;

  // Link files: kind 0 buttons, 1 pictures, 2 titles; two pages each.
  struct Kind {
    const char* file;
    const char* word;
    const char* letter;
    int controls;
  };
  const Kind kinds[] = {{"sbutton", "button", "b", 3}, {"spicture", "picture", "c", 2}, {"slabel", "label", "l", 2}};
  for (int k = 0; k < 3; ++k) {
    const Kind& kind = kinds[k];
    // Main buttons drive the sub pictures through the picture files of the same number.
    const int files = k == 1 ? 3 : kind.controls;
    for (int n = 1; n <= files; ++n) {
      IniText link;
      link.set(kind.word, "fontpic", 2);
      link.set(kind.word, "line", 2);
      const int items = k == 1 ? 6 : 4;
      for (int page = 1; page <= 2; ++page) {
        for (int i = 1; i <= items; ++i) {
          const QString section = QString("%1%2").arg(kind.word).arg(i);
          const QString stem = QString("%1_%2_%3_%4").arg(kind.file).arg(n).arg(page).arg(i);
          // Main buttons and pictures: the season of their number (spring,
          // summer, autumn); title 1 winter; title 2 all four in turn.
          const Season season = k != 2 ? seasonOf(n) : n == 1 ? Season::Winter : seasonOf(i);
          const QString title = QString::fromUtf8(kSeasons[int(season)]) +
                                QString::fromUtf8(kThings[(i - 1) % 6]) + QString::number(page * 10 + i);
          if (k != 1) link.set(section, QString("font%1").arg(page), title);
          // A photo with a seed of its own.
          const QImage shot = photo(QSize(800, 600), season, unsigned(k * 1000 + n * 100 + page * 20 + i),
                                    itemColour(k, n, page, i), title);
          if (k == 1) {
            link.set(section, QString("pic%1").arg(page), "\\DATA\\album\\" + stem + "s.jpg");
            ok = ok && saveJpeg(thumbnail(shot, QSize(80, 60)), album + stem + "s.jpg", 95);
            // Main picture n shows the first photo of its own pages.
            if (n <= 2 && page == 1 && i == 1)
              ok = ok && saveJpeg(thumbnail(shot, QSize(100, 75)), album + QString("main%1.jpg").arg(n), 92);
          }
          link.set(section, QString("line%1").arg(page), "\\DATA\\album\\" + stem + ".jpg");
          ok = ok && saveJpeg(shot, album + stem + ".jpg");
          const QString code = QString("%1%2").arg(kind.letter).arg(n * 10000);
          ok = ok && saveText(root + QString("/DATA/%1%2%3.txt").arg(page).arg(code).arg(i),
                              title + QString::fromUtf8("\r\n这是") + QString::fromUtf8(kSeasons[int(season)]) +
                                  QString::fromUtf8("天的第%1页第%2幅图片。\r\n").arg(page).arg(i));
        }
      }
      ok = ok && link.save(root + QString("/DATA/%1%2.ini").arg(kind.file).arg(n));
    }
  }
  ok = ok && saveText(root + "/DATA/begin.txt",
                      QString::fromUtf8("欢迎观看四季相册。\r\n请点击左边的按钮、图像或标题。\r\n"));
  return ok;
}
