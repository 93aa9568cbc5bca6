#pragma once
// Small picture files whose headers claim a huge size (a few hundred bytes
// that would need gigabytes to decode).
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

// A real 8 x 8 JPEG whose frame header says width x height.
inline QByteArray jpegClaiming(quint16 width, quint16 height) {
  QImage small(8, 8, QImage::Format_RGB32);
  small.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "jpeg").write(small);
  const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
  if (sof < 0 || sof + 9 > bytes.size()) return {};
  // FF C0, length (2), precision (1), height (2), width (2)
  qToBigEndian<quint16>(height, bytes.data() + sof + 5);
  qToBigEndian<quint16>(width, bytes.data() + sof + 7);
  return bytes;
}

// A Windows bitmap header of width x height at 24 bits with one row of data.
inline QByteArray bitmapClaiming(qint32 width, qint32 height) {
  QByteArray bytes(54, '\0');
  char* d = bytes.data();
  d[0] = 'B';
  d[1] = 'M';
  qToLittleEndian<quint32>(54 + 64, d + 2);
  qToLittleEndian<quint32>(54, d + 10);
  qToLittleEndian<quint32>(40, d + 14);
  qToLittleEndian<qint32>(width, d + 18);
  qToLittleEndian<qint32>(height, d + 22);
  qToLittleEndian<quint16>(1, d + 26);
  qToLittleEndian<quint16>(24, d + 28);
  return bytes + QByteArray(64, '\x7F');
}
