// Loading a 24-megapixel JPEG into a picture box shown at 800 x 600, against
// QImageReader decoding the same file at that size. Prints both times and
// their ratio (goal: under 1.2).
// Then a 64-megapixel photo (8000 x 8000, more than a whole decode may take)
// shown in a stretched box, a 1:1 box and the viewer on a 1920 x 1080 screen
// (fitted; at its own size, the part on the screen, which is what shows
// sharp, and then the screen decode after it),
// each against QImageReader decoding it fitted to the screen (goal: each
// within 1.5 x). Medians of interleaved rounds (--rounds N); --instructions:
// instruction counts instead, each case in a process of its own under
// callgrind; --photo FILE: that photo (kept) instead of one made anew.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define TESSALY_CALLGRIND
#endif

#include "album_files/album_file_service.h"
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

// The 64-megapixel cases (see above): each shows the photo once; false when
// it failed.
const QSize kScreen(1920, 1080), kBox(800, 600);
struct LargeCase {
  const char* what;
  std::function<bool(const QString&)> show;
};

bool inBox(const QString& path, bool stretch) {
  Image image(nullptr, QStringLiteral("Image54"));
  image.resize(kBox);
  image.setStretch(stretch);
  image.setCenter(true);
  image.loadFromFile(path);
  return !image.renderedImage().isNull();
}

const std::vector<LargeCase>& largeCases() {
  static const std::vector<LargeCase> cases = {
      {"QImageReader fitted to the screen:",
       [](const QString& path) {
         QImageReader r(path, "jpeg");
         r.setScaledSize(r.size().scaled(kScreen, Qt::KeepAspectRatio));
         return !r.read().isNull();
       }},
      {"stretched box 800 x 600:", [](const QString& path) { return inBox(path, true); }},
      {"1:1 box 800 x 600 (its middle):", [](const QString& path) { return inBox(path, false); }},
      {"viewer, first paint (fitted):",
       [](const QString& path) {
         return !ViewerPictures::decode(path, kScreen, ViewerPictures::Layout::Fit).image.isNull();
       }},
      {"viewer, own size sharp (the part):",
       [](const QString& path) {
         return !ViewerPictures::decode(path, kScreen, ViewerPictures::Layout::ActualSize).image.isNull();
       }},
      {"viewer, own size, part then fitted:",
       [](const QString& path) {
         const ViewerPictures::Decoded d = ViewerPictures::decode(path, kScreen, ViewerPictures::Layout::ActualSize);
         ViewerPictures pictures;
         return !d.image.isNull() && !pictures.screenNow(d, kScreen).image.isNull();
       }},
  };
  return cases;
}

// One case once, its instructions counted when run under callgrind
// (--instr-atstart=no).
int runLargeCase(const QString& path, int k) {
  const LargeCase& c = largeCases().at(size_t(k));
  c.show(path);  // the readers loaded, the file in the page cache
#ifdef TESSALY_CALLGRIND
  CALLGRIND_START_INSTRUMENTATION;
#endif
  const bool shown = c.show(path);
#ifdef TESSALY_CALLGRIND
  CALLGRIND_STOP_INSTRUMENTATION;
#endif
  return shown ? 0 : 1;
}

int largePhoto(const QString& path, int rounds, bool instructions) {
  if (!QFileInfo::exists(path)) writeBenchPhoto(path, 4242, 90, QSize(8000, 8000));
  const std::vector<LargeCase>& cases = largeCases();
  std::vector<std::vector<double>> times(cases.size());
  std::vector<double> counts(cases.size(), 0);
  if (instructions) {
    // Each case in a process of its own under callgrind: instruction counts
    // that a busy machine does not change.
    for (size_t k = 0; k < cases.size(); ++k) {
      QProcess p;
      p.start(QStringLiteral("valgrind"),
              {"--tool=callgrind", "--instr-atstart=no", "--callgrind-out-file=/dev/null",
               QCoreApplication::applicationFilePath(), "--case", QString::number(k), "--photo", path});
      p.waitForFinished(-1);
      const QRegularExpressionMatch m =
          QRegularExpression("Collected : (\\d+)").match(QString::fromLocal8Bit(p.readAllStandardError()));
      counts[k] = m.hasMatch() ? m.captured(1).toDouble() / 1e6 : 0;
    }
  } else {
    for (int i = 0; i < rounds; ++i)
      for (size_t k = 0; k < cases.size(); ++k) {
        QElapsedTimer t;
        t.start();
        if (!cases[k].show(path)) return 1;
        times[k].push_back(ms(t));
      }
  }
  std::printf("\n64 MP photo (8000 x 8000, %lld kB), 1920 x 1080 screen, %s\n", QFileInfo(path).size() / 1024,
              instructions ? "million instructions (callgrind)" : qPrintable(QStringLiteral("ms, medians of %1 rounds").arg(rounds)));
  const auto figure = [&](size_t k) { return instructions ? counts[k] : median(times[k]); };
  const double base = figure(0);
  std::printf("%-44s %9.1f\n", cases[0].what, base);
  for (size_t k = 1; k < cases.size(); ++k)
    std::printf("%-44s %9.1f  ratio %.2f (goal <= 1.5)\n", cases[k].what, figure(k), figure(k) / base);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int rounds = 7, largeCase = -1;
  bool instructions = false;
  QString photo;
  for (int i = 1; i < argc; ++i) {
    const QByteArray arg(argv[i]);
    if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, atoi(argv[++i]));
    else if (arg == "--case" && i + 1 < argc) largeCase = atoi(argv[++i]);
    else if (arg == "--photo" && i + 1 < argc) photo = QString::fromLocal8Bit(argv[++i]);
    else if (arg == "--instructions") instructions = true;
  }
  if (largeCase >= 0) return runLargeCase(photo, largeCase);
  QTemporaryDir dir;
  const QString path = dir.filePath("photo24mp.jpg");
  writeBenchPhoto(path);
  setPictureAllocationLimit();
  const QSize shown(800, 600);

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
  return largePhoto(photo.isEmpty() ? dir.filePath("photo64mp.jpg") : photo, rounds, instructions);
}
