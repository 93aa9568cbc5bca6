/*
 * Fills the wizard's folder from the table kInterfaces. writeWizardGuide takes the entries in
 * turn, draws the main picture, the preview and the title bar, writes the settings through
 * writeInterface and adds a section to the catalog. layoutOf is the one place that computes the
 * positions of pictures and buttons; the settings and the preview both take them from there, so a
 * changed layout moves both. The first failure ends the run with false, before the catalog is
 * saved, and files already written stay.
 */
#include "guide_interfaces.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <vector>

#include "ini_text.h"
#include "landscape.h"

namespace {

// One interface of the catalog: the main window's size and colours and the
// grid of sub pictures that main picture 1's pages fill.
struct Interface {
  // Also the stem of the _main.jpg and _caption.bmp files, so two entries with one stem would
  // overwrite each other's files.
  const char* file;      // "\DATA\Guide\<file>.dat", preview "<file>.jpg"
  const char* name;      // shown in the wizard's list
  int width, height;     // main window
  unsigned windowRgb;    // window colour
  unsigned barRgb;       // title bar colour
  int columns, rows;     // sub pictures per page = columns * rows
  int about;             // the wizard asks for the about and settings pictures
  const char* aboutLine;
  const char* settingsLine;
  Season season;         // of the picture on main picture 1
};

// The first entry becomes section skins1 and gets picture seed 301, so a new order renumbers the
// sections and changes the main pictures.
const Interface kInterfaces[] = {
    {"classic", "蓝色经典", 640, 480, 0x283c50, 0x2f5f9f, 3, 2, 0, "", "", Season::Spring},
    {"meadow", "绿野清风", 800, 600, 0x2d4a2a, 0x3c7a3a, 3, 3, 1, "关于画面：建议用 400×300 左右的图片",
     "系统设置画面：建议用 400×300 左右的图片", Season::Summer},
    {"dusk", "暮色黄昏", 640, 480, 0x3a2a22, 0x9a5a2a, 2, 2, 0, "", "", Season::Autumn},
};

QColor rgb(unsigned v) { return QColor((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff); }
// Swaps the red and blue bytes, as the interface file keeps colours as 0x00BBGGRR: 0x283c50
// becomes 0x503c28, written as 5258280.
int bgr(unsigned v) { return int(((v & 0xff) << 16) | (v & 0xff00) | ((v >> 16) & 0xff)); }

// Where the controls stand in an interface.
struct Layout {
  QRect mainPicture, shared, grid, title;
  std::vector<QRect> subs;
  std::vector<QRect> pageButtons;
  QRect close, minimize;
};

// Works from left to right: the grid of sub pictures first, then the shared picture in the width
// that is left, then the page buttons below the lower of the two. The divisions are whole-number
// ones, and columns must not be 0.
Layout layoutOf(const Interface& in) {
  Layout l;
  l.title = QRect(0, 0, in.width, 30);
  l.mainPicture = QRect(16, 44, 110, 82);
  const int gridLeft = 140, gridTop = 44;
  // Width 640 with 3 columns gives 476 / 2 / 3 = 79, so a picture is 71 wide and 53 high and the
  // step down is 61.
  const int cell = (in.width - gridLeft - 24) / 2 / in.columns;  // the grid takes the left half
  const int cellW = cell - 8, cellH = cellW * 3 / 4;
  // Row by row, since writeInterface numbers the pictures by their index here.
  for (int r = 0; r < in.rows; ++r)
    for (int c = 0; c < in.columns; ++c) l.subs.push_back(QRect(gridLeft + c * cell, gridTop + r * (cellH + 8), cellW, cellH));
  l.grid = QRect(gridLeft, gridTop, in.columns * cell, in.rows * (cellH + 8));
  const int sharedLeft = gridLeft + in.columns * cell + 8;
  const int sharedW = in.width - sharedLeft - 16;
  l.shared = QRect(sharedLeft, gridTop, sharedW, sharedW * 3 / 4);
  // Either side can be the lower one: with 3 by 2 pictures at width 640 the shared picture ends at
  // 222 and the grid at 165, with 3 by 3 at 800 it is 281 against 286.
  const int buttonsTop = std::max(l.grid.bottom(), l.shared.bottom()) + 16;
  for (int k = 0; k < 4; ++k) l.pageButtons.push_back(QRect(gridLeft + k * 56, buttonsTop, 50, 24));
  l.close = QRect(in.width - 28, 5, 22, 20);
  l.minimize = QRect(in.width - 52, 5, 22, 20);
  return l;
}

bool writeInterface(const Interface& in, const QString& file) {
  const Layout l = layoutOf(in);
  IniText sys;
  sys.set("sys", "keep", "true");
  sys.set("sys", "tryrun", "false");
  sys.set("sys", "newtryrun", "false");
  sys.set("form1", "visible", 0);
  sys.set("form1", "timer1", 1500);
  sys.set("form2", "visible", 0);
  sys.set("form3", "visible", 1);
  sys.set("form3", "align", "auto");
  sys.set("form3", "width", in.width);
  sys.set("form3", "height", in.height);
  sys.set("form3", "color", bgr(in.windowRgb));
  sys.set("form5", "visible", 0);
  sys.set("form25", "down", 11);  // main picture 1 pressed at start: its pictures show
  sys.set("form10", "page", 0);
  sys.set("picforcaption", "visible", "true");
  // The height repeats the 30 of layoutOf's title, which also sizes the bitmap named below; change
  // them together.
  sys.geometry("picforcaption", 0, 0, in.width, 30);
  sys.set("picforcaption", "picture", QString("\\DATA\\Guide\\%1_caption.bmp").arg(in.file));
  sys.set("picforcaption", "stretch", 1);
  sys.set("picforcaption", "cursor", -22);
  const struct {
    const char* section;
    QRect place;
    const char* glyph;
  } tools[] = {{"closeforbutton", l.close, "close1"}, {"minimizeforbutton", l.minimize, "minimize1"}};
  for (const auto& t : tools) {
    sys.set(t.section, "visible", "true");
    sys.geometry(t.section, t.place.x(), t.place.y(), t.place.width(), t.place.height());
    sys.set(t.section, "flat", 1);
    sys.set(t.section, "caption", "");
    sys.set(t.section, "picture", QString("\\DATA\\pic\\%1.bmp").arg(t.glyph));
  }
  sys.set("sbutton1", "visible", "false");
  sys.set("sbutton1", "caption", QString::fromUtf8("我的影集"));
  sys.set("spicture1", "visible", "true");
  sys.geometry("spicture1", l.mainPicture.x(), l.mainPicture.y(), l.mainPicture.width(), l.mainPicture.height());
  sys.set("spicture1", "picture", QString("\\DATA\\Guide\\%1_main.jpg").arg(in.file));
  sys.set("spicture1", "stretch", 1);
  sys.set("spicture1", "cursor", -21);
  for (size_t i = 0; i < l.subs.size(); ++i) {
    const QString s = QString("picture%1").arg(i + 1);
    sys.set(s, "visible", "true");
    sys.geometry(s, l.subs[i].x(), l.subs[i].y(), l.subs[i].width(), l.subs[i].height());
    sys.set(s, "stretch", 1);
    sys.set(s, "cursor", -21);
  }
  sys.set("allpic", "visible", "true");
  sys.geometry("allpic", l.shared.x(), l.shared.y(), l.shared.width(), l.shared.height());
  sys.set("allpic", "stretch", 1);
  const char* const captions[] = {"首页", "上页", "下页", "末页"};
  const int order[] = {1, 2, 3, 4};
  for (int k = 0; k < 4; ++k) {
    const QString s = QString("pagebutton%1").arg(order[k]);
    sys.set(s, "visible", "true");
    sys.set(s, "caption", QString::fromUtf8(captions[k]));
    const QRect b = l.pageButtons[size_t(k)];
    sys.geometry(s, b.x(), b.y(), b.width(), b.height());
  }
  return sys.save(file);
}

// The title bar with the interface's name, as wide as its main window.
void drawTitleBar(QPainter& g, const Interface& in, const QRect& title) {
  // bottom() is the last row inside the rectangle, so the 1 makes the gradient span the full
  // height.
  QLinearGradient bar(0, title.top(), 0, title.bottom() + 1);
  bar.setColorAt(0, rgb(in.barRgb).lighter(130));
  bar.setColorAt(1, rgb(in.barRgb).darker(120));
  g.fillRect(title, bar);
  QFont f("WenQuanYi Zen Hei");
  f.setPixelSize(17);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(title.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(in.name));
}

QImage titleBar(const Interface& in) {
  const QRect title = layoutOf(in).title;
  QImage bar(title.size(), QImage::Format_RGB32);
  QPainter g(&bar);
  g.setRenderHint(QPainter::Antialiasing);
  drawTitleBar(g, in, bar.rect());
  g.end();
  return bar;
}

// The preview: the interface as it will look, scaled into the wizard's frame.
QImage preview(const Interface& in, const QImage& mainPicture) {
  const Layout l = layoutOf(in);
  // Everything is drawn at window size and shrunk once at the end, so the rectangles of layoutOf
  // fit as they are.
  QImage window(in.width, in.height, QImage::Format_RGB32);
  window.fill(rgb(in.windowRgb));
  QPainter g(&window);
  g.setRenderHint(QPainter::Antialiasing);
  drawTitleBar(g, in, l.title);
  QFont f("WenQuanYi Zen Hei");
  g.setBrush(QColor(200, 60, 60));
  g.setPen(Qt::NoPen);
  g.drawEllipse(l.close);
  g.setBrush(QColor(60, 100, 200));
  g.drawEllipse(l.minimize);
  g.drawImage(l.mainPicture, mainPicture);
  unsigned seed = 1;
  for (const QRect& r : l.subs) {
    // For a spring entry pictures 1, 2, 3, 4 come out summer, autumn, winter, spring, with seeds
    // from 41 on.
    const unsigned n = seed++;
    g.drawImage(r, drawLandscape(r.size() * 2, Season((n + unsigned(in.season)) % 4), n + 40));
  }
  g.drawImage(l.shared, drawLandscape(l.shared.size(), in.season, 77));
  g.setPen(QPen(QColor(255, 255, 255, 160), 1));
  // Without this the outlines would be filled with the blue left from the minimize button and hide
  // the pictures.
  g.setBrush(Qt::NoBrush);
  for (const QRect& r : l.subs) g.drawRect(r);
  f.setPixelSize(12);
  g.setFont(f);
  const char* const captions[] = {"首页", "上页", "下页", "末页"};
  for (size_t k = 0; k < l.pageButtons.size(); ++k) {
    g.setPen(QColor(90, 90, 90));
    g.setBrush(QColor(225, 225, 225));
    g.drawRoundedRect(l.pageButtons[k], 3, 3);
    g.setPen(Qt::black);
    g.drawText(l.pageButtons[k], Qt::AlignCenter, QString::fromUtf8(captions[k]));
  }
  g.end();
  // Keeping the 4:3 shape, a 640 by 480 window comes out 257 by 193, narrower than the frame.
  return window.scaled(QSize(361, 193), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

bool writeWizardGuide(const QString& folder) {
  const QString guide = folder + "/DATA/Guide/";
  // QImage::save makes no folders, so this comes first; a folder that exists counts as success.
  if (!QDir().mkpath(guide)) return false;
  IniText catalog;
  int n = 0;
  for (const Interface& in : kInterfaces) {
    ++n;
    const QString section = QString("skins%1").arg(n);
    const QImage main = drawLandscape(QSize(220, 164), in.season, 300 + unsigned(n));
    // The file names here must match those that writeInterface and the catalog put into their
    // keys.
    if (!main.save(guide + in.file + QString("_main.jpg"), "JPG", 90)) return false;
    if (!preview(in, main).save(guide + in.file + QString(".jpg"), "JPG", 90)) return false;
    if (!titleBar(in).save(guide + in.file + QString("_caption.bmp"), "BMP")) return false;
    if (!writeInterface(in, guide + in.file + QString(".dat"))) return false;
    catalog.set(section, "name", QString::fromUtf8(in.name));
    catalog.set(section, "pic", QString("\\DATA\\Guide\\%1.jpg").arg(in.file));
    catalog.set(section, "about", in.about);
    // The keys pic1 and pic2 are left out when their line has no text.
    if (*in.aboutLine) catalog.set(section, "pic1", QString::fromUtf8(in.aboutLine));
    if (*in.settingsLine) catalog.set(section, "pic2", QString::fromUtf8(in.settingsLine));
    catalog.set(section, "sys", QString("\\DATA\\Guide\\%1.dat").arg(in.file));
    // Must equal the number of rectangles layoutOf puts into subs.
    catalog.set(section, "num", in.columns * in.rows);
  }
  return catalog.save(guide + "link.ini");
}
