// Loading a 24-megapixel JPEG into a picture box shown at 800 x 600, against
// QImageReader decoding the same file at that size. Prints both times and
// their ratio (goal: under 1.2).
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_photo.h"
#include "platform/image.h"
#include "platform/pictures.h"

namespace {
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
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
  const int rounds = 7;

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
  return 0;
}
