/*
 * Generates the benchmark album on disk and works out, without reading it back, which pictures a
 * loader run reads and at what size. pictureBoxes(), windowPictures() and buttonGlyphs() are the
 * shared tables: projectFile() turns them into sys.dat and loaderPictures() turns the same tables
 * into the expected list, so a change in them reaches both. write() makes the folders, the
 * pictures, sys.dat and then the link files with their item texts. ensure() wraps write() and puts
 * down a stamp file last, which later calls compare with the text they would write themselves.
 */
#include "big_album.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent>
#include <atomic>

#include "ini_text.h"
#include "landscape.h"
#include "platform/gbk.h"

namespace BigAlbum {
namespace {

// The name functions below take their index modulo these picture counts, and write() makes exactly
// that many files, so an index past the end still names a picture that exists.
constexpr int kPhotos = 40;
constexpr int kGlyphs = 12;
constexpr int kIcons = 24;
constexpr int kPages = 5;
constexpr int kItems = 20;
// Bumped whenever the album's content changes, so that ensure() writes it anew.
constexpr int kGeneratorVersion = 1;

// Stretch fills the box whatever the picture's proportions, Proportional keeps them inside the
// box, and Own ignores the box, which loaderPictures() reports as an empty size.
enum class Fit { Stretch, Proportional, Own };

// A picture box of the album: section, stored picture, box and how it shows.
struct Box {
  QString section;
  QString stored;
  QRect bounds;
  Fit fit;
};

// n counts from zero, the file names from one, and n wraps: 0 gives photo01.jpg, 39 gives
// photo40.jpg and 40 gives photo01.jpg again.
QString photoName(int n) { return QStringLiteral("\\DATA\\photos\\photo%1.jpg").arg(n % kPhotos + 1, 2, 10, QLatin1Char('0')); }
QString glyphName(int n) { return QStringLiteral("\\DATA\\glyphs\\glyph%1.bmp").arg(n % kGlyphs + 1, 2, 10, QLatin1Char('0')); }
QString iconName(int n) { return QStringLiteral("\\DATA\\icons\\icon%1.bmp").arg(n % kIcons + 1, 2, 10, QLatin1Char('0')); }
const QString kCaptionBar = QStringLiteral("\\DATA\\icons\\caption.bmp");
const QString kRimPicture = QStringLiteral("\\DATA\\icons\\rim.bmp");

// The leading backslash of the stored path becomes the separator, so the folder comes without a
// trailing slash: /tmp/a and \DATA\icons\rim.bmp give /tmp/a/DATA/icons/rim.bmp.
QString realPath(const QString& folder, const QString& stored) {
  QString p = stored;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return folder + p;
}

const char* const kToolPictures[] = {"pagepic1",    "pagepic2",    "pagepic3",   "pagepic4",
                                     "minimizeforpic", "closeforpic", "shellforpic", "htmforpic",
                                     "mailforpic",  "egisforpic",  "wallforpic", "softforpic",
                                     "next1forpic", "next2forpic", "seepic"};
const char* const kWindowIcons[] = {"aboutforpic", "pageforpic", "sysforpic", "rimforpic"};

// Every picture box of the album, in no particular order: photos in the main,
// sub and decoration pictures and a few window pictures; BMP icons elsewhere.
std::vector<Box> pictureBoxes() {
  // The photo counter runs on through all the groups: main pictures take indexes 0 to 9, sub
  // pictures 10 to 29, decoration pictures 30 to 34 and the last three boxes 35 to 37. Inserting a
  // box shifts the photos of those after it.
  std::vector<Box> boxes;
  int photo = 0;
  // Main pictures: 400 x 300 down to 160 x 120; stretched or proportional, the last at its own size.
  const QSize mainSizes[] = {{400, 300}, {320, 240}, {200, 150}, {240, 180}, {160, 120}};
  for (int n = 1; n <= 10; ++n) {
    const QSize s = mainSizes[(n - 1) % 5];
    // Odd numbers stretch and even ones keep their proportions, except 10, which must be tested
    // first because it is even too.
    const Fit fit = n == 10 ? Fit::Own : n % 2 ? Fit::Stretch : Fit::Proportional;
    // Two columns, with a new row every second picture: n = 4 lands at x = 16 + 410 = 426 and y =
    // 40 + 60 = 100. The rows are closer than the pictures are high, so boxes overlap.
    boxes.push_back({QStringLiteral("spicture%1").arg(n), photoName(photo++),
                     QRect(QPoint(16 + (n - 1) % 2 * 410, 40 + (n - 1) / 2 * 60), s), fit});
  }
  // Sub pictures: thumbnails of 100 x 75 and 120 x 90.
  for (int n = 1; n <= 20; ++n) {
    const QSize s = n % 3 ? QSize(100, 75) : QSize(120, 90);
    boxes.push_back({QStringLiteral("picture%1").arg(n), photoName(photo++),
                     QRect(QPoint(200 + (n - 1) % 5 * 110, 60 + (n - 1) / 5 * 95), s),
                     n % 4 ? Fit::Stretch : Fit::Proportional});
  }
  // Decoration pictures: two at their own size, three stretched.
  for (int k = 1; k <= 5; ++k)
    boxes.push_back({QStringLiteral("pic%1").arg(k), photoName(photo++), QRect(20 * k, 420, 200, 150),
                     k <= 2 ? Fit::Own : Fit::Stretch});
  // The shared picture, the changing picture and the window adjust picture.
  boxes.push_back({QStringLiteral("allpic"), photoName(photo++), QRect(560, 40, 320, 240), Fit::Proportional});
  // The photo given here goes under the section's picture key; projectFile() adds three pages to
  // the same section, and loaderPictures() counts the first page instead of this photo.
  boxes.push_back({QStringLiteral("changeforpic"), photoName(photo++), QRect(560, 300, 160, 120), Fit::Stretch});
  boxes.push_back({QStringLiteral("formpic"), photoName(photo++), QRect(740, 300, 200, 150), Fit::Stretch});
  // Small BMP icons.
  int icon = 0;
  // The counter goes up only after the comma, so the icon name and the box position use the same
  // value. It is not reset for the window icons: the 15 tool pictures take 0 to 14 and the window
  // icons go on from 15.
  for (const char* s : kToolPictures)
    boxes.push_back({QString::fromLatin1(s), iconName(icon), QRect(10 + icon * 50, 560, 48, 48), Fit::Own}), ++icon;
  for (const char* s : kWindowIcons)
    boxes.push_back({QString::fromLatin1(s), iconName(icon), QRect(10 + icon * 50, 610, 84, 41), Fit::Stretch}), ++icon;
  boxes.push_back({QStringLiteral("captionpic"), iconName(icon++), QRect(0, 0, 48, 48), Fit::Own});
  boxes.push_back({QStringLiteral("picforcaption"), kCaptionBar, QRect(0, 0, 800, 30), Fit::Own});
  return boxes;
}

// The window pictures read by the loader outside the picture sections, with
// the window sizes the album gives them.
struct WindowPicture {
  QString section;
  // The key differs between sections (picture, picline, pic0), so it is stored with each entry.
  QString key;
  QString stored;
  QSize box;
  Fit fit;
};
// The box sizes repeat the window sizes projectFile() writes for picshell, form5, form14 and
// form15. Change both together, or loaderPictures() reports a size the windows do not have.
std::vector<WindowPicture> windowPictures() {
  return {{QStringLiteral("picshell"), QStringLiteral("picture"), photoName(36), QSize(280, 210), Fit::Own},
          {QStringLiteral("form5"), QStringLiteral("picline"), photoName(37), QSize(800, 600), Fit::Proportional},
          {QStringLiteral("form14"), QStringLiteral("picline"), photoName(38), QSize(360, 270), Fit::Proportional},
          {QStringLiteral("form15"), QStringLiteral("picline"), photoName(39), QSize(360, 270), Fit::Proportional},
          {QStringLiteral("move"), QStringLiteral("pic0"), kRimPicture, QSize(), Fit::Own}};
}

const char* const kToolButtons[] = {"minimizeforbutton", "closeforbutton", "shell", "htm", "mail",
                                    "egis", "wall", "soft", "next1", "next2", "aboutforbutton",
                                    "formbutton", "sysforbutton", "seebutton", "pagebutton1",
                                    "pagebutton2", "pagebutton3", "pagebutton4"};
// These buttons have two states; projectFile() gives them a second caption on top of what every
// button gets.
const char* const kToggleButtons[] = {"ok", "ok2", "soft2", "music", "wav", "lines", "ende"};
const char* const kToolTitles[] = {"pagelabel1", "pagelabel2", "pagelabel3", "pagelabel4",
                                   "pageforlabel", "minimizeforlabel", "closeforlabel",
                                   "shellforlabel", "htmforlabel", "mailforlabel", "egisforlabel",
                                   "wallforlabel", "softforlabel", "next1forlabel", "next2forlabel",
                                   "sysforlabel", "aboutforlabel", "formlabel", "seelabel", "htmii",
                                   "mailii"};

// Every button section with its glyph.
std::vector<std::pair<QString, QString>> buttonGlyphs() {
  // 55 buttons in a fixed order. The glyph index runs on across the groups and wraps at 12, so
  // button1 has index 10 and glyph11.bmp, and button3 has index 12 and glyph01.bmp. projectFile()
  // derives position, caption and font from the place in this list.
  std::vector<std::pair<QString, QString>> buttons;
  int n = 0;
  for (int k = 1; k <= 10; ++k) buttons.push_back({QStringLiteral("sbutton%1").arg(k), glyphName(n++)});
  for (int k = 1; k <= 20; ++k) buttons.push_back({QStringLiteral("button%1").arg(k), glyphName(n++)});
  for (const char* s : kToolButtons) buttons.push_back({QString::fromLatin1(s), glyphName(n++)});
  for (const char* s : kToggleButtons) buttons.push_back({QString::fromLatin1(s), glyphName(n++)});
  return buttons;
}

const char* const kWords[] = {"春", "夏", "秋", "冬", "山", "水", "花", "鸟", "云", "月", "湖", "桥"};

// Builds a repeatable text from the 12 words. The step of 5 shares no factor with 12, so a word
// comes back only after all 12 were used. Seed 1 and length 3 pick 7, 12 % 12 = 0 and 17 % 12 = 5,
// that is 鸟春水. The 12 must stay equal to the number of words.
QString chineseText(int seed, int length) {
  QString s;
  for (int i = 0; i < length; ++i) s += QString::fromUtf8(kWords[(seed * 7 + i * 5) % 12]);
  return s;
}

void font(IniText& ini, const QString& s, int size, int colour, bool bold) {
  ini.set(s, "font.style.fsbold", bold ? 1 : 0);
  ini.set(s, "font.charset", 134);
  ini.set(s, "font.color", colour);
  // Integer division drops the fraction: size 9 gives -12, size 10 gives -13.
  ini.set(s, "font.height", -size * 4 / 3);
  ini.set(s, "font.name", QString::fromUtf8(size > 10 ? "黑体" : "宋体"));
  ini.set(s, "font.size", size);
}

// n shifts the colour, the outline and the place, so the numbered frames differ from each other.
// Each is 60 wide but only 30 further right than the last, so neighbours overlap by half.
void shape(IniText& ini, const QString& s, int n) {
  ini.set(s, "visible", "true");
  ini.set(s, "lcolor", 0x2060A0 + n);
  ini.set(s, "wcolor", 0xF0F0F0);
  ini.set(s, "size", 2);
  ini.set(s, "shape", n % 6);
  ini.set(s, "mode", 1);
  ini.set(s, "style", n % 2);
  ini.geometry(s, 10 + n * 30, 500, 60, 40);
}

// Builds the whole of sys.dat in memory; write() saves it only after the pictures it names exist.
// Positions, captions and fonts follow from list indexes, so every run gives the same text.
IniText projectFile() {
  IniText ini;
  ini.set("sys", "keep", "true");
  ini.set("sys", "tryrun", "false");
  ini.set("sys", "newtryrun", "false");
  ini.set("sys", "cdrom", 0);

  // Start window: the first photo for three seconds.
  ini.set("form1", "visible", 1);
  ini.set("form1", "picture", "true");
  ini.set("form1", "picline", photoName(0));
  ini.set("form1", "align", "alnone");
  ini.geometry("form1", 192, 174, 640, 420);
  ini.set("form1", "proportional", 1);
  ini.set("form1", "timer1", 3000);
  ini.set("form1", "radio", "false");
  ini.set("form2", "visible", 0);
  ini.set("form3", "visible", 1);
  ini.set("form3", "align", "auto");
  ini.set("form3", "width", 960);
  ini.set("form3", "height", 680);
  ini.set("form3", "color", 0x503C28);
  ini.set("form3", "cango", 1);
  for (int k = 1; k <= 6; ++k) ini.set("form10", QStringLiteral("checkbox%1").arg(k), k == 1 ? 1 : 0);
  ini.set("form10", "page", 0);
  // Checkboxes 1 to 9 get 0, 0, 1, 0, 255, 1, 0, 0, 1.
  for (int k = 1; k <= 9; ++k)
    ini.set("form25", QStringLiteral("checkbox%1").arg(k), k == 5 ? 255 : k == 3 || k == 6 || k == 9 ? 1 : 0);
  ini.set("form25", "down", 1);
  ini.set("form20", "right", 1);
  ini.set("form20", "appear", 3);
  ini.set("form22", "width", 140);
  ini.set("form22", "height", 150);
  ini.set("rimform", "visible", "true");
  ini.set("move", "move0.top", -10);
  ini.set("move", "move0.left", -10);
  ini.set("pages", "time", kPages);
  // iconName() counts from zero, so page1 shows icon02.bmp.
  for (int p = 1; p <= kPages; ++p) ini.set("pages", QStringLiteral("page%1").arg(p), iconName(p));

  // Buttons: main, sub, tools and the settings toggles.
  const auto buttons = buttonGlyphs();
  for (size_t i = 0; i < buttons.size(); ++i) {
    const QString& s = buttons[i].first;
    ini.set(s, "visible", "true");
    ini.set(s, "caption", chineseText(int(i), 2 + int(i) % 3));
    // Eight buttons to a row: index 17 is column 1 of row 2, at x = 130 and y = 88.
    ini.geometry(s, 20 + int(i) % 8 * 110, 20 + int(i) / 8 * 34, 100, 30);
    ini.set(s, "flat", int(i) % 2);
    ini.set(s, "ltems", 1);
    ini.set(s, "cursor", -21);
    ini.set(s, "picture", buttons[i].second);
    // Sizes run through 9, 10 and 11, and only 11 is above the limit in font(), so every third
    // button uses the other typeface.
    font(ini, s, 9 + int(i) % 3, 0x000000, i % 4 == 0);
  }
  for (const char* s : kToggleButtons) ini.set(QString::fromLatin1(s), "caption2", QString::fromUtf8("关闭"));

  // Titles: main, sub and the tools'.
  QStringList titles;
  for (int k = 1; k <= 10; ++k) titles << QStringLiteral("slabel%1").arg(k);
  for (int k = 1; k <= 20; ++k) titles << QStringLiteral("label%1").arg(k);
  for (const char* s : kToolTitles) titles << QString::fromLatin1(s);
  for (int i = 0; i < titles.size(); ++i) {
    const QString& s = titles[i];
    ini.set(s, "visible", "true");
    ini.set(s, "caption", chineseText(i + 3, 3 + i % 5));
    // Six titles to a row, starting at y = 200: the last of the 51, index 50, stands at x = 310
    // and y = 392.
    ini.geometry(s, 30 + i % 6 * 140, 200 + i / 6 * 24, 120, 20);
    ini.set(s, "autosize", i % 3 ? 1 : 0);
    ini.set(s, "transparent", i % 2);
    ini.set(s, "color", 0xF0C8A0);
    font(ini, s, 10 + i % 4, 0xA0F0FF, i % 5 == 0);
  }

  // Pictures.
  for (const Box& b : pictureBoxes()) {
    ini.set(b.section, "visible", "true");
    ini.geometry(b.section, b.bounds.left(), b.bounds.top(), b.bounds.width(), b.bounds.height());
    ini.set(b.section, "picture", b.stored);
    ini.set(b.section, "cursor", -21);
    // Only photos at their own size ask for autosize; the BMP pictures marked Own keep their box
    // and are simply not scaled.
    if (b.fit == Fit::Own && b.stored.endsWith(QLatin1String(".jpg"))) ini.set(b.section, "autosize", 1);
    // Both keys are written for every box, so at most one is 1 and an Own picture has an explicit
    // 0 in each.
    ini.set(b.section, "stretch", b.fit == Fit::Stretch ? 1 : 0);
    ini.set(b.section, "proportional", b.fit == Fit::Proportional ? 1 : 0);
  }
  ini.set("changeforpic", "time", 3);
  ini.set("changeforpic", "timer", 2000);
  // Pages 1 to 3 take indexes 31 to 33. loaderPictures() names index 31 itself as the first page,
  // so the two must change together.
  for (int k = 1; k <= 3; ++k) ini.set("changeforpic", QStringLiteral("page%1").arg(k), photoName(30 + k));
  ini.set("picforcaption", "align", "altop");

  // Frames.
  for (int n = 1; n <= 5; ++n) shape(ini, QStringLiteral("shape%1").arg(n), n);
  for (const char* s : {"form3shape", "form14shape", "form15shape"}) shape(ini, QString::fromLatin1(s), 0);

  // The picture browser, the text box and the dialog windows.
  ini.set("picshell", "visible", "true");
  ini.geometry("picshell", 600, 420, 280, 210);
  ini.set("picshell", "pen1", 2);
  ini.set("picshell", "pen2", 1);
  ini.set("picshell", "color", 0x202020);
  ini.set("memo", "visible", "true");
  ini.geometry("memo", 560, 460, 320, 120);
  ini.set("memo", "BorderStyle", "bssingle");
  ini.set("memo", "ScrollBars", "Vertical");
  ini.set("memo", "color", 0xF0F8FF);
  font(ini, "memo", 10, 0x000000, false);
  for (const char* s : {"form14", "form15"}) {
    ini.set(s, "align", "auto1");
    ini.set(s, "width", 360);
    ini.set(s, "height", 270);
    ini.set(s, "picture", "true");
    ini.set(s, "color", 0x404040);
  }
  ini.set("form5", "visible", 1);
  ini.set("form5", "align", "alnone");
  ini.geometry("form5", 112, 84, 800, 600);
  ini.set("form5", "color", 0);
  for (const WindowPicture& w : windowPictures()) {
    ini.set(w.section, w.key, w.stored);
    if (w.fit == Fit::Proportional) ini.set(w.section, "proportional", 1);
  }
  return ini;
}

// A failed open skips the write, and a short write counts as failure too.
bool saveBytes(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A negative quality leaves the writer's default in place, as the BMP callers do.
bool saveImage(const QImage& image, const QString& file, const char* format, int quality = -1) {
  QImageWriter writer(file, format);
  if (quality >= 0) writer.setQuality(quality);
  return writer.write(image);
}

// A small BMP picture: a gradient with a ring and a bar; the corners keep the
// background colour (a glyph's lower-left pixel is its transparent colour).
QImage iconImage(QSize size, int n) {
  QImage img(size, QImage::Format_RGB32);
  // Filled first; the ring starts 1.5 pixels inside the edges and so never reaches the corners.
  img.fill(QColor(255, 0, 255));
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  // A step of 37 degrees around the colour circle shares no factor with 360, so neighbouring
  // pictures differ clearly and no hue repeats among the numbers used here: 0 gives 0, 1 gives 37,
  // 10 gives 370 % 360 = 10.
  const QColor c = QColor::fromHsv(n * 37 % 360, 180, 220);
  QLinearGradient grad(0, 0, size.width(), size.height());
  grad.setColorAt(0, c.lighter(140));
  grad.setColorAt(1, c.darker(160));
  g.setBrush(grad);
  g.setPen(QPen(c.darker(200), 1));
  g.drawEllipse(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3));
  g.fillRect(QRect(size.width() / 4, size.height() / 2 - 1, size.width() / 2, 3), Qt::white);
  // Ends the painting before the image is handed back, so that no painter is still active on it.
  g.end();
  return img;
}

}  // namespace

// Stops at the first failure and leaves what is already written. The folders come first because
// the file and image writers do not make them.
bool write(const QString& folder, QSize photoSize, QString* error) {
  // Returns false so that callers can report and leave in one statement; the message is dropped
  // when no error string was given.
  const auto fail = [&](const QString& what) {
    if (error) *error = QStringLiteral("cannot write %1").arg(what);
    return false;
  };
  for (const char* sub : {"DATA/photos", "DATA/glyphs", "DATA/icons"})
    if (!QDir().mkpath(folder + "/" + sub)) return fail(folder + "/" + sub);

  // Photos: photo-like landscapes (sky, hills, trees, water, grain), drawn on all cores.
  std::vector<int> photos(kPhotos);
  for (int n = 0; n < kPhotos; ++n) photos[size_t(n)] = n;
  // Several worker threads may clear this at once. It is never set back to true, so one failure is
  // enough to be seen after the map.
  std::atomic<bool> photosOk{true};
  // Blocks until all photos are done, which keeps the captured references valid and makes the
  // check below final. A failed photo does not stop the others.
  QtConcurrent::blockingMap(photos, [&](int n) {
    // Season and seed come from n alone, not from the thread that draws it: n = 5 gives season 1
    // and seed 1000 + 39595 = 40595.
    const QImage img = drawLandscape(photoSize, Season(n % 4), 1000u + unsigned(n) * 7919u);
    if (!saveImage(img, realPath(folder, photoName(n)), "jpeg", 85)) photosOk = false;
  });
  if (!photosOk) return fail(QStringLiteral("the photos"));

  for (int n = 0; n < kGlyphs; ++n)
    if (!saveImage(iconImage(QSize(24, 24), n), realPath(folder, glyphName(n)), "bmp"))
      return fail(glyphName(n));
  for (int n = 0; n < kIcons; ++n)
    if (!saveImage(iconImage(QSize(48, 48), n + 5), realPath(folder, iconName(n)), "bmp"))
      return fail(iconName(n));
  {
    QImage bar(800, 30, QImage::Format_RGB32);
    QPainter g(&bar);
    QLinearGradient grad(0, 0, 0, 30);
    grad.setColorAt(0, QColor(70, 120, 190));
    grad.setColorAt(1, QColor(40, 80, 140));
    g.fillRect(bar.rect(), grad);
    g.end();
    if (!saveImage(bar, realPath(folder, kCaptionBar), "bmp")) return fail(kCaptionBar);
    QImage rim = drawLandscape(QSize(320, 240), Season::Autumn, 77);
    if (!saveImage(rim, realPath(folder, kRimPicture), "bmp")) return fail(kRimPicture);
  }

  if (!projectFile().save(folder + "/sys.dat")) return fail(QStringLiteral("sys.dat"));
  if (!saveBytes(folder + "/DATA/begin.txt",
                 Gbk::encode(QString::fromUtf8("欢迎观看这本相册。\r\n请点击左边的按钮、图像或标题。\r\n"))))
    return fail(QStringLiteral("begin.txt"));

  // Link files: 10 main buttons, pictures and titles, each 5 pages of 20 items,
  // and an item text file for every item.
  struct Kind {
    // The first is the link file's name stem, the second the section word inside it, and the
    // letter goes into the item text names and chooses the keys written below.
    const char* file;
    const char* word;
    char letter;
  };
  const Kind kinds[] = {{"sbutton", "button", 'b'}, {"spicture", "picture", 'c'}, {"slabel", "label", 'l'}};
  for (const Kind& kind : kinds) {
    for (int n = 1; n <= 10; ++n) {
      IniText link;
      link.set(kind.word, "fontpic", kPages);
      link.set(kind.word, "line", kPages);
      const QString code = QString(QLatin1Char(kind.letter)) + QString::number(n * 10000);
      for (int i = 1; i <= kItems; ++i) {
        const QString section = QString::fromLatin1(kind.word) + QString::number(i);
        for (int page = 1; page <= kPages; ++page) {
          // The kind is not part of the seed, so same-numbered files of the three kinds share
          // titles and item photos. Control 1, page 1, item 1 gives 131 + 17 + 1 = 149: a title of
          // 3 + 149 % 4 = 4 words, photo30.jpg as picture and photo33.jpg as the line's picture.
          const int seed = n * 131 + page * 17 + i;
          // Items stay below 100, so the number at the end is unique in its file: page 2, item 7
          // ends in 207.
          const QString title = chineseText(seed, 3 + seed % 4) + QString::number(page * 100 + i);
          if (kind.letter != 'c') link.set(section, QStringLiteral("font%1").arg(page), title);
          if (kind.letter == 'b') link.set(section, QStringLiteral("pic%1").arg(page), glyphName(seed));
          if (kind.letter == 'c') link.set(section, QStringLiteral("pic%1").arg(page), photoName(seed));
          link.set(section, QStringLiteral("line%1").arg(page), photoName(seed + 3));
          QString text = title + QStringLiteral("\r\n");
          for (int line = 0; line < 2 + seed % 4; ++line)
            text += QString::fromUtf8("这是第%1页第%2项：").arg(page).arg(i) + chineseText(seed + line, 12) +
                    QStringLiteral("\r\n");
          // Page, letter, control times 10000, then the item's digits appended, not added: page 2
          // of sbutton3, item 7 is 2b300007. Controls 1 and 10 do not clash either: item 10 of
          // control 1 ends in 1000010, item 1 of control 10 in 1000001.
          const QString stem = QString::number(page) + code + QString::number(i);
          if (!saveBytes(folder + "/DATA/" + stem + ".txt", Gbk::encode(text))) return fail(stem + ".txt");
        }
      }
      const QString name = QStringLiteral("%1/DATA/%2%3.ini").arg(folder).arg(QLatin1String(kind.file)).arg(n);
      if (!link.save(name)) return fail(name);
    }
  }
  return true;
}

namespace {
// Whatever must force a new album when it changes belongs in this text, since ensure() compares it
// whole.
QString stampText(QSize photoSize) {
  return QStringLiteral("big album %1, photos %2 x %3\n").arg(kGeneratorVersion).arg(photoSize.width()).arg(photoSize.height());
}
}  // namespace

bool ensure(const QString& folder, QSize photoSize, QString* error) {
  const QString stamp = folder + "/bench-album.stamp";
  QFile f(stamp);
  // Only the stamp is checked, not the files beside it: an album edited by hand still counts as up
  // to date.
  if (f.open(QIODevice::ReadOnly) && QString::fromLatin1(f.readAll()) == stampText(photoSize)) return true;
  f.close();
  // Only a folder this generator wrote (it has the stamp) is replaced whole.
  const QDir dir(folder);
  if (f.exists()) {
    // The old stamp goes with the folder, so it cannot vouch for a new album that fails halfway.
    QDir(folder).removeRecursively();
  } else if (dir.exists() && !dir.isEmpty()) {
    if (error) *error = QStringLiteral("%1 is not empty and holds no big album").arg(folder);
    return false;
  }
  if (!write(folder, photoSize, error)) return false;
  // Written only after everything else succeeded. An album cut short has no stamp, and the next
  // call refuses its folder as not empty.
  if (!saveBytes(stamp, stampText(photoSize).toLatin1())) {
    if (error) *error = QStringLiteral("cannot write %1").arg(stamp);
    return false;
  }
  return true;
}

// Gives 119 entries: 5 window pictures, 59 boxes and 55 button glyphs, in that order and with
// repeated files kept.
std::vector<ShownPicture> loaderPictures(const QString& folder, QSize photoSize) {
  const auto shown = [&](const QString& stored, QSize box, Fit fit) -> QSize {
    // The BMP tables use only Stretch and Own, so whatever is not stretched is shown at its own
    // size.
    if (!stored.endsWith(QLatin1String(".jpg"))) return fit == Fit::Stretch ? box : QSize();
    switch (fit) {
      case Fit::Stretch: return box;
      // A photo of 6000 x 4000 in a box of 320 x 240 is limited by the width and gives 320 x 213.
      case Fit::Proportional: return photoSize.scaled(box, Qt::KeepAspectRatio);
      case Fit::Own: return QSize();
    }
    return QSize();
  };
  std::vector<ShownPicture> pictures;
  for (const WindowPicture& w : windowPictures())
    pictures.push_back({realPath(folder, w.stored), shown(w.stored, w.box, w.fit)});
  for (const Box& b : pictureBoxes()) {
    // The changing picture shows its first page.
    const QString stored = b.section == QLatin1String("changeforpic") ? photoName(31) : b.stored;
    pictures.push_back({realPath(folder, stored), shown(stored, b.bounds.size(), b.fit)});
  }
  for (const auto& button : buttonGlyphs()) pictures.push_back({realPath(folder, button.second), QSize()});
  return pictures;
}

}  // namespace BigAlbum
