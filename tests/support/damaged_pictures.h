#pragma once
// Small damaged picture files: headers that claim a huge size (a few hundred
// bytes that would need gigabytes to decode), files cut short, headers that
// point past their data.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <vector>

// A picture encoded by Qt's writer of `format`: `size`, every pixel different
// (so that compressed data is not tiny).
inline QByteArray encodedPicture(const char* format, QSize size = QSize(64, 48)) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb((x * 37) & 255, (y * 53) & 255, (x * y) & 255));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  return bytes;
}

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

// A GIF whose logical screen is width x height, with one 1 x 1 frame: 35 bytes.
inline QByteArray gifScreen(quint16 width, quint16 height) {
  QByteArray bytes("GIF89a\0\0\0\0\x80\0\0", 13);
  qToLittleEndian<quint16>(width, bytes.data() + 6);
  qToLittleEndian<quint16>(height, bytes.data() + 8);
  return bytes + QByteArray("\xff\0\0\0\0\0"                                   // two colours
                            ",\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;",  // the frame
                            22);
}

// The checksum of a PNG chunk's type and data.
inline quint32 pngCrc(const QByteArray& typeAndData) {
  quint32 crc = 0xFFFFFFFFu;
  for (char c : typeAndData) {
    crc ^= uchar(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG chunk: its length (`declared`, or the data's own), type, data and checksum.
inline QByteArray pngChunk(const char* type, const QByteArray& data, qint64 declared = -1) {
  QByteArray chunk(4, '\0');
  qToBigEndian<quint32>(quint32(declared < 0 ? data.size() : declared), chunk.data());
  const QByteArray typeAndData = QByteArray(type, 4) + data;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(pngCrc(typeAndData), crc.data());
  return chunk + typeAndData + crc;
}

// A real 8 x 8 PNG whose header says width x height (its checksum made anew).
inline QByteArray pngClaiming(quint32 width, quint32 height) {
  QByteArray bytes = encodedPicture("png", QSize(8, 8));
  // signature (8), IHDR length (4), "IHDR", width, height, ..., CRC of type + data
  qToBigEndian<quint32>(width, bytes.data() + 16);
  qToBigEndian<quint32>(height, bytes.data() + 20);
  qToBigEndian<quint32>(pngCrc(bytes.mid(12, 4 + 13)), bytes.data() + 29);
  return bytes;
}

// Under 100 bytes: the signature, a 1 x 1 header and a chunk of `type` that
// declares a gigabyte and holds five bytes.
inline QByteArray pngChunkClaimingAGigabyte(const char* type) {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(1, header.data());
  qToBigEndian<quint32>(1, header.data() + 4);
  header[8] = 8;  // 8 bits
  header[9] = 2;  // colour
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
         pngChunk(type, QByteArray("ab\0cd", 5), 0x40000000);
}

// A Windows bitmap whose header puts its pixel data at `offset`.
inline QByteArray bitmapWithDataAt(quint32 offset) {
  QByteArray bytes = encodedPicture("bmp");
  qToLittleEndian<quint32>(offset, bytes.data() + 10);
  return bytes;
}

// The damaged pictures of each kind: the picture files an album may hold, and
// the message the picture reader gives for each. `name` tells the kind by its
// extension.
struct DamagedPicture {
  const char* name;
  QByteArray bytes;
  const char* message;
};
inline std::vector<DamagedPicture> damagedPictures() {
  const QByteArray jpeg = encodedPicture("jpeg");
  const QByteArray bmp = encodedPicture("bmp");
  return {
      {"cut.jpg", jpeg.left(jpeg.size() * 3 / 4), "JPEG error #43"},  // cut inside its scan data
      {"cut.bmp", bmp.left(bmp.size() / 2), "Bitmap image is not valid"},
      {"offset.bmp", bitmapWithDataAt(0xFFFFFFF0u), "Bitmap image is not valid"},
      {"screen.gif", gifScreen(65535, 65535), "GIF image is not valid"},
      {"garbage.gif", QByteArray("GIF89a") + QByteArray(200, '\x05'), "Premature end of data"},
  };
}
// The same for PNG files, which only a picture read by its content can be.
inline std::vector<DamagedPicture> damagedPngPictures() {
  const QByteArray png = encodedPicture("png");
  // The chunk after the header declaring more than the file has.
  QByteArray past = png;
  qToBigEndian<quint32>(0x7FFFFFF0u, past.data() + 33);
  return {
      {"huge.png", pngClaiming(65500, 65500), "Unable to read image data"},
      {"wide.png", pngClaiming(2000000, 1), "Unable to read image data"},
      {"cut.png", png.left(png.size() / 2), "Unable to read image data"},
      {"text.png", pngChunkClaimingAGigabyte("tEXt"), "Unable to read image data"},
      {"palettes.png", pngChunkClaimingAGigabyte("sPLT"), "Unable to read image data"},
      {"past.png", past, "Unable to read image data"},
  };
}
