#pragma once
// A 6000 x 4000 photo-like JPEG for the benchmarks: gradients and noise, so
// that the file has real entropy data to decode.
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <cstdio>

inline void writeBenchPhoto(const QString& path, quint32 seed = 12345, int quality = 85) {
  QImage image(6000, 4000, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int n = int(seed >> 28);
      line[x] = qRgb((x / 24 + n) & 255, (y / 16 + n) & 255, ((x + y) / 40) & 255);
    }
  }
  QImageWriter writer(path, "jpeg");
  writer.setQuality(quality);
  if (!writer.write(image)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}
