// Loading a 24-megapixel JPEG into a picture box shown at 800 x 600, against
// QImageReader decoding the same file at that size. Prints both times and
// their ratio (goal: under 1.2).
// Then a 64-megapixel photo (8000 x 8000, more than a whole decode may take)
// shown in a stretched box, a 1:1 box and the viewer on a 1920 x 1080 screen
// (fitted, and at its own size: fitted first, then the part on the screen),
// each against QImageReader decoding it fitted to the screen (goal: each
// within 1.5 x). Medians of interleaved rounds; --rounds N.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_photo.h"
#include "media/viewer_pictures.h"
#include "platform/image.h"
#include "platform/pictures.h"

namespace {
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The 64-megapixel cases (see above).
int largePhoto(const QTemporaryDir& dir, int rounds) {
  const QString path = dir.filePath("photo64mp.jpg");
  writeBenchPhoto(path, 4242, 90, QSize(8000, 8000));
  const QSize screen(1920, 1080), own(8000, 8000);
  const QSize box(800, 600);
  // What the viewer decodes at the photo's own size: the screen's part and an
  // eighth of it more on each side, on 8 x 8 blocks.
  const QRect onScreen(QPoint((own.width() - screen.width()) / 2, (own.height() - screen.height()) / 2), screen);
  const QRect part = onScreen.adjusted(-screen.width() / 8, -screen.height() / 8, screen.width() / 8,
                                       screen.height() / 8);
  const QRect aligned(part.left() & ~7, part.top() & ~7, ((part.right() + 8) & ~7) - (part.left() & ~7),
                      ((part.bottom() + 8) & ~7) - (part.top() & ~7));
  std::vector<double> reader, stretched, oneToOne, fitted, actual;
  for (int i = 0; i < rounds; ++i) {
    {
      QElapsedTimer t;
      t.start();
      QImageReader r(path, "jpeg");
      r.setScaledSize(r.size().scaled(screen, Qt::KeepAspectRatio));
      const QImage img = r.read();
      reader.push_back(ms(t));
      if (img.isNull()) return 1;
    }
    for (bool stretch : {true, false}) {
      QElapsedTimer t;
      t.start();
      Image image(nullptr, QStringLiteral("Image54"));
      image.resize(box);
      image.setStretch(stretch);
      image.setCenter(true);
      image.loadFromFile(path);
      const QImage drawn = image.renderedImage();
      (stretch ? stretched : oneToOne).push_back(ms(t));
      if (drawn.isNull()) return 1;
    }
    {
      QElapsedTimer t;
      t.start();
      const ViewerPictures::Decoded d = ViewerPictures::decode(path, screen, ViewerPictures::Layout::Fit);
      fitted.push_back(ms(t));
      if (d.image.isNull()) return 1;
      const QImage p = decodePicturePart(readPictureFile(path), "jpg", aligned);
      actual.push_back(ms(t));
      if (p.isNull()) return 1;
    }
  }
  const double base = median(reader);
  std::printf("\n64 MP photo (8000 x 8000, %lld kB), 1920 x 1080 screen, medians of %d rounds\n",
              QFileInfo(path).size() / 1024, rounds);
  std::printf("QImageReader fitted to the screen:         %8.1f ms\n", base);
  const struct {
    const char* what;
    double ms;
  } rows[] = {{"stretched box 800 x 600:", median(stretched)},
              {"1:1 box 800 x 600 (its middle):", median(oneToOne)},
              {"viewer, fitted:", median(fitted)},
              {"viewer, own size (fitted, then the part):", median(actual)}};
  for (const auto& row : rows)
    std::printf("%-43s %8.1f ms  ratio %.2f (goal <= 1.5)\n", row.what, row.ms, row.ms / base);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  const QString path = dir.filePath("photo24mp.jpg");
  writeBenchPhoto(path);
  setPictureAllocationLimit();
  const QSize shown(800, 600);
  int rounds = 7;
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--rounds") rounds = std::max(1, atoi(argv[i + 1]));

  std::vector<double> box, reader, loaderOrder;
  for (int i = 0; i < rounds; ++i) {
    {
      QElapsedTimer t;
      t.start();
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      QImageReader r(&f, "jpeg");
      // The 6000 x 4000 picture fitted into 800 x 600.
      r.setScaledSize(r.size().scaled(shown, Qt::KeepAspectRatio));
      const QImage img = r.read();
      reader.push_back(t.nsecsElapsed() / 1e6);
      if (img.isNull()) return 1;
    }
    {
      QElapsedTimer t;
      t.start();
      Image image(nullptr, QStringLiteral("Image54"));
      image.resize(shown);
      image.setProportional(true);
      image.setCenter(true);
      image.loadFromFile(path);
      const QImage drawn = image.renderedImage();  // as shown on screen
      box.push_back(t.nsecsElapsed() / 1e6);
      if (drawn.isNull()) return 1;
    }
    {
      // The album's order: the picture first, for the style flags set after it.
      QElapsedTimer t;
      t.start();
      Image image(nullptr, QStringLiteral("Image54"));
      image.resize(shown);
      PictureLayout layout = image.layout();
      layout.proportional = layout.center = true;
      image.loadFromFile(path, layout);
      image.setProportional(true);
      image.setCenter(true);
      const QImage drawn = image.renderedImage();
      loaderOrder.push_back(t.nsecsElapsed() / 1e6);
      if (drawn.isNull()) return 1;
    }
  }
  const double b = median(box), r = median(reader);
  std::printf("picture box, 24 MP JPEG shown at 800x600: %.1f ms\n", b);
  std::printf("QImageReader at that size:                %.1f ms\n", r);
  std::printf("ratio: %.2f (goal: under 1.2)\n", b / r);
  const double l = median(loaderOrder);
  std::printf("flags set after the picture (the album's order): %.1f ms, ratio %.2f\n", l, l / r);
  std::fflush(stdout);
  return largePhoto(dir, rounds);
}
