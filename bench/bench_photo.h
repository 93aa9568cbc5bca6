#pragma once
// A photo-like JPEG for the benchmarks (6000 x 4000 unless told): gradients
// and noise, so that the file has real entropy data to decode. Written from
// 3-byte pixels: a 200-megapixel one takes 600 MB while it is made.
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <QString>
#include <cstdio>

inline void writeBenchPhoto(const QString& path, quint32 seed = 12345, int quality = 85,
                            QSize size = QSize(6000, 4000)) {
  QImage image(size, QImage::Format_RGB888);
  for (int y = 0; y < image.height(); ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int n = int(seed >> 28);
      line[3 * x] = uchar((x / 24 + n) & 255);
      line[3 * x + 1] = uchar((y / 16 + n) & 255);
      line[3 * x + 2] = uchar(((x + y) / 40) & 255);
    }
  }
  QImageWriter writer(path, "jpeg");
  writer.setQuality(quality);
  if (!writer.write(image)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}
