// The slide show's 150 transition styles at 1920 x 1080 in software
// (ARGB32_Premultiplied).
//
// First frames: for every style, the time from the step that starts a
// transition (TransitionView::start(), which composes both pictures and makes
// ready what the style reuses) to its first frame, drawn at the progress one
// frame time in (the latest a first frame may show), as the median of five
// starts taken in turn over all styles. Goal: every style within one frame
// time at 60 Hz (17 ms). Also the CPU time of those starts (many pixels made
// at once are made on all cores).
//
// Frames: each style renders N = 60 frames from its start; a plain cross-fade
// frame (two drawImage calls, the second with opacity) is the yardstick,
// measured in the same run. Goal: the slowest style's mean frame at most 3 x
// the cross-fade frame. Prints every style's mean and slowest frame, and
// whether all styles differ half way at this size.
//
// Last, one digest of every style's frames at five points of its progress:
// two builds that print the same digest draw the same frames.
//
// "--first-frames" runs the first part alone. It asserts nothing.
#include <time.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "album_files/album_file_service.h"
#include "media/transition_styles.h"
#include "media/transition_view.h"

namespace {
constexpr int kFrames = 60;
constexpr int kStarts = 5;
constexpr double kFrameTimeMs = 1000.0 / 60;
const QSize kSize(1920, 1080);

QImage photo(quint32 seed) {
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      line[x] = qRgb((x / 8 + int(seed >> 29)) & 255, (y / 5) & 255, ((x + y) / 13) & 255);
    }
  }
  return image;
}

double cpuMs() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The step that starts a transition, to its first frame, for every style.
void firstFrames(const QImage& a, const QImage& b) {
  QWidget parent;
  TransitionView view(&parent, QStringLiteral("PicShow1"));
  view.resize(kSize);
  std::vector<std::vector<double>> wall(TransitionStyles::kCount), cpu(TransitionStyles::kCount);
  bool second = false;
  for (int round = 0; round < kStarts; ++round)
    for (int style = 0; style < TransitionStyles::kCount; ++style) {
      second = !second;  // what is shown is the other picture
      view.setPicture(second ? b : a);
      view.setStyle(style);
      QElapsedTimer t;
      t.start();
      const double cpu0 = cpuMs();
      view.start();
      QImage first;
      TransitionStyles::render(style, second ? a : b, second ? b : a, kFrameTimeMs / TransitionView::kDurationMs, first);
      wall[size_t(style)].push_back(double(t.nsecsElapsed()) / 1e6);
      cpu[size_t(style)].push_back(cpuMs() - cpu0);
      if (first.size() != kSize) std::printf("style %d: no frame\n", style);
      view.stop();  // what is shown is now the new picture
    }
  double slowest = 0;
  int slowestStyle = 0, over = 0;
  std::printf("step to first frame, median of %d starts (wall ms, CPU ms):\n", kStarts);
  for (int style = 0; style < TransitionStyles::kCount; ++style) {
    const double w = median(wall[size_t(style)]), c = median(cpu[size_t(style)]);
    std::printf("style %3d %-28s %6.1f ms  cpu %6.1f ms\n", style, qPrintable(TransitionStyles::describe(style)), w, c);
    if (w > slowest) slowest = w, slowestStyle = style;
    if (w > kFrameTimeMs) ++over;
  }
  std::printf("slowest first frame: style %d, %.1f ms (goal <= %.0f ms); styles over the goal: %d\n", slowestStyle,
              slowest, kFrameTimeMs, over);
}
}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QImage from = photo(1), to = photo(2);
  firstFrames(from, to);
  if (argc > 1 && std::strcmp(argv[1], "--first-frames") == 0) return 0;

  QImage frame(kSize, QImage::Format_ARGB32_Premultiplied);
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kFrames; ++i) {
    QPainter p(&frame);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, from);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(i / double(kFrames - 1));
    p.drawImage(0, 0, to);
  }
  const double crossFade = t.nsecsElapsed() / 1e6 / kFrames;
  std::printf("\nplain cross-fade: %.2f ms a frame (%.0f fps)\n", crossFade, 1000 / crossFade);

  double slowest = 0;
  int slowestStyle = 0;
  QSet<QByteArray> halfWay;
  QCryptographicHash all(QCryptographicHash::Sha1);
  for (int style = 0; style < TransitionStyles::kCount; ++style) {
    TransitionStyles::prepare(style, kSize);
    double total = 0, worst = 0;
    for (int i = 0; i < kFrames; ++i) {
      t.restart();
      TransitionStyles::render(style, from, to, i / double(kFrames - 1), frame);
      const double ms = t.nsecsElapsed() / 1e6;
      total += ms;
      worst = std::max(worst, ms);
    }
    const double mean = total / kFrames;
    std::printf("style %3d %-28s %7.2f ms %6.0f fps  slowest frame %6.2f ms\n", style,
                qPrintable(TransitionStyles::describe(style)), mean, 1000 / mean, worst);
    if (mean > slowest) slowest = mean, slowestStyle = style;
    for (double p : {0.003, 0.25, 0.5, 0.77, 0.999}) {
      TransitionStyles::render(style, from, to, p, frame);
      all.addData(QByteArrayView(frame.constBits(), frame.sizeInBytes()));
      if (p == 0.5 && style > 0)
        halfWay.insert(QCryptographicHash::hash(QByteArrayView(frame.constBits(), frame.sizeInBytes()),
                                                QCryptographicHash::Sha1));
    }
  }
  std::printf("slowest: style %d, %.2f ms, ratio to the cross-fade %.2f (goal <= 3)\n", slowestStyle, slowest,
              slowest / crossFade);
  std::printf("styles 1..149 distinct half way at 1920 x 1080: %s\n",
              halfWay.size() == TransitionStyles::kCount - 1 ? "yes" : "NO");
  std::printf("digest of every style's frames at 5 points: %s\n", all.result().toHex().constData());
  return 0;
}
