// Reading a ".ptt" picture with the progress shown in a label, as the picture
// browser does: a normal file against the same picture with 5 MB of line
// breaks after its header. Prints both times and their ratio (goal: the padded
// file at most 1.5 times as long).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "album_files/album_file_service.h"
#include "media/ptt_picture.h"
#include "platform/label.h"

namespace {

QImage photo(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  quint32 seed = 2024;
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      line[x] = qRgb((x / 7 + int(seed >> 30)) & 255, (y / 5) & 255, ((x + y) / 9) & 255);
    }
  }
  return image;
}

double medianMs(const QByteArray& text, Label& progress, int runs) {
  std::vector<double> times;
  QElapsedTimer t;
  for (int n = 0; n < runs; ++n) {
    QImage read;
    t.restart();
    const bool ok = PttPicture::readBytes(text, read, {}, [&](int line) { progress.setCaption(QString::number(line)); });
    times.push_back(t.nsecsElapsed() / 1e6);
    if (!ok) std::printf("the picture did not read\n");
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  AlbumFileService::install();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Label progress(nullptr, QStringLiteral("Label3"));
  progress.setAutoSize(true);

  const QByteArray normal = PttPicture::encode(photo(1600, 1200), std::nullopt);
  const qsizetype start = PttPicture::parseHeader(normal).tokenStart;
  QByteArray padded = normal.left(start);
  for (int n = 0; n < 5 * 1024 * 1024 / 2; ++n) padded += "\r\n";
  padded += normal.mid(start);

  const double plain = medianMs(normal, progress, 5);
  const double withBreaks = medianMs(padded, progress, 5);
  std::printf("normal file (%.1f MB):             %8.2f ms\n", normal.size() / 1048576.0, plain);
  std::printf("with 5 MB of line breaks (%.1f MB): %8.2f ms  (%.2f x; goal at most 1.5 x)\n",
              padded.size() / 1048576.0, withBreaks, withBreaks / plain);
  return 0;
}
