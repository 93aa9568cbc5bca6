// The slide show's 150 transition styles at 1920 x 1080 in software
// (ARGB32_Premultiplied): each style renders N = 60 frames; a plain cross-fade
// frame (two drawImage calls, the second with opacity) is the yardstick,
// measured in the same run. Goal: the slowest style's mean frame at most 3 x
// the cross-fade frame. Prints every style's frames per second, what its start
// makes ready (the order in which its pixels change) and whether all styles
// differ half way at this size. It asserts nothing.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cstdio>

#include "media/transition_styles.h"

namespace {
constexpr int kFrames = 60;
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
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage from = photo(1), to = photo(2);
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
  std::printf("plain cross-fade: %.2f ms a frame (%.0f fps)\n", crossFade, 1000 / crossFade);

  double slowest = 0;
  int slowestStyle = 0;
  QSet<QByteArray> halfWay;
  double slowestStart = 0;
  for (int style = 0; style < TransitionStyles::kCount; ++style) {
    // What the control makes ready when a transition starts, before its frames.
    t.restart();
    TransitionStyles::prepare(style, kSize);
    const double start = t.nsecsElapsed() / 1e6;
    slowestStart = std::max(slowestStart, start);
    t.restart();
    for (int i = 0; i < kFrames; ++i) TransitionStyles::render(style, from, to, i / double(kFrames - 1), frame);
    const double mean = t.nsecsElapsed() / 1e6 / kFrames;
    std::printf("style %3d %-28s %7.2f ms %6.0f fps  (start %5.1f ms)\n", style,
                qPrintable(TransitionStyles::describe(style)), mean, 1000 / mean, start);
    if (mean > slowest) slowest = mean, slowestStyle = style;
    if (style > 0) {
      TransitionStyles::render(style, from, to, 0.5, frame);
      halfWay.insert(QCryptographicHash::hash(QByteArrayView(frame.constBits(), frame.sizeInBytes()),
                                              QCryptographicHash::Sha1));
    }
  }
  std::printf("slowest: style %d, %.2f ms, ratio to the cross-fade %.2f (goal <= 3)\n", slowestStyle, slowest,
              slowest / crossFade);
  std::printf("slowest start of a transition: %.1f ms\n", slowestStart);
  std::printf("styles 1..149 distinct half way at 1920 x 1080: %s\n",
              halfWay.size() == TransitionStyles::kCount - 1 ? "yes" : "NO");
  return 0;
}
