#include "platform/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <mutex>

#include "platform/error.h"
#include "platform/picture_decodes.h"

namespace {
// Error numbers of the JPEG decoder for the failures we can tell apart.
constexpr int kJpegInputEmpty = 42;
constexpr int kJpegNoSoi = 53;
constexpr int kJpegDecodeFailed = 51;
constexpr int kJpegImageTooBig = 41;

Error jpegError(int code) { return Error(QStringLiteral("JPEG error #%1").arg(code)); }

QString extensionOf(const QString& path) {  // see pictureExtension
  const QString file = QFileInfo(path).fileName();
  const int dot = file.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : file.mid(dot + 1);
}

const char* readerFormat(Picture::Kind kind) {
  switch (kind) {
    case Picture::Bitmap: return "bmp";
    case Picture::Icon: return "ico";
    case Picture::Jpeg: return "jpeg";
    case Picture::Gif: return "gif";
    default: return "";
  }
}

// The size to decode at: `shown`, but never more pixels than the picture has
// either way; invalid for the full size.
QSize decodeSize(QSize full, QSize shown) {
  if (!shown.isValid() || shown.isEmpty() || !full.isValid() || full.isEmpty()) return QSize();
  const QSize s = shown.boundedTo(full);
  return s == full ? QSize() : s;
}

// The picture's own size from the reader (its header); invalid when unknown.
QSize headerSize(const QByteArray& data, Picture::Kind kind) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, readerFormat(kind));
  return reader.size();
}

// A picture whose header claims more pixels than the allocation limit lets
// the reader decode is damaged for us: nothing of it could be shown.
void checkHeaderSize(const QByteArray& data, Picture::Kind kind, const Error& damaged) {
  if (!fitsAllocationLimit(headerSize(data, kind))) throw damaged;
}

// The colour of the lower-left pixel, as a transparent colour is compared.
QRgb lowerLeftOf(const QImage& image) {
  return image.copy(0, image.height() - 1, 1, 1).convertToFormat(QImage::Format_ARGB32).pixel(0, 0);
}

// Decodes with QImageReader; a null image on failure. `size` gets the full
// size, `lowerLeft` (bitmaps) the colour of the full picture's lower-left pixel.
QImage readImage(const QByteArray& data, Picture::Kind kind, QSize shown, QSize* size,
                 std::optional<QRgb>* lowerLeft = nullptr) {
  setPictureAllocationLimit();
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, readerFormat(kind));
  reader.setAutoTransform(false);
  const QSize full = reader.size();
  if (size) *size = full;
  const QSize target = kind == Picture::Icon ? QSize() : decodeSize(full, shown);
  // The bitmap reader reads the whole picture anyway and would smooth it;
  // a bitmap is shrunk pixel by pixel, as it is drawn.
  if (target.isValid() && kind != Picture::Bitmap) reader.setScaledSize(target);
  QImage image = reader.read();
  if (size && !image.isNull() && !full.isValid()) *size = image.size();
  if (kind == Picture::Bitmap && !image.isNull()) {
    if (lowerLeft) *lowerLeft = lowerLeftOf(image);
    if (target.isValid() && target != image.size())
      image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return image;
}

// Size of a metafile from its header; invalid when the data is no metafile.
QSize metafileSize(const QByteArray& data) {
  const auto* d = reinterpret_cast<const uchar*>(data.constData());
  const qsizetype n = data.size();
  if (n >= 88 && qFromLittleEndian<quint32>(d) == 1 && data.mid(40, 4) == " EMF") {
    // Enhanced metafile: bounds (device units) at offset 8.
    const qint32 l = qFromLittleEndian<qint32>(d + 8), t = qFromLittleEndian<qint32>(d + 12);
    const qint32 r = qFromLittleEndian<qint32>(d + 16), b = qFromLittleEndian<qint32>(d + 20);
    if (r >= l && b >= t) return QSize(std::min(r - l + 1, 10000), std::min(b - t + 1, 10000));
  }
  if (n >= 40 && qFromLittleEndian<quint32>(d) == 0x9AC6CDD7u) {
    // Placeable Windows metafile: bounding box and units per inch.
    const qint16 l = qFromLittleEndian<qint16>(d + 6), t = qFromLittleEndian<qint16>(d + 8);
    const qint16 r = qFromLittleEndian<qint16>(d + 10), b = qFromLittleEndian<qint16>(d + 12);
    const int inch = qFromLittleEndian<quint16>(d + 14);
    if (r > l && b > t && inch > 0)
      return QSize(std::clamp((r - l) * 96 / inch, 1, 10000), std::clamp((b - t) * 96 / inch, 1, 10000));
  }
  if (n >= 18) {
    const quint16 type = qFromLittleEndian<quint16>(d), header = qFromLittleEndian<quint16>(d + 2);
    if ((type == 1 || type == 2) && header == 9) return QSize(0, 0);  // plain metafile, no size
  }
  return QSize();
}
}  // namespace

bool fitsAllocationLimit(QSize size) {
  if (!size.isValid()) return true;  // unknown: the reader's own limit decides
  const qint64 bytes = qint64(size.width()) * size.height() * 4;
  return bytes <= qint64(kPictureAllocationLimitMB) * 1024 * 1024;
}

void setPictureAllocationLimit() {
  static std::once_flag once;
  std::call_once(once, [] { QImageReader::setAllocationLimit(kPictureAllocationLimitMB); });
}

namespace {
// Every image reader of the program gets the limit, also those that decode
// before the first picture control loads.
[[maybe_unused]] const bool kLimitSet = (setPictureAllocationLimit(), true);
}  // namespace

Picture::Kind pictureKindForPath(const QString& path) {
  const QString ext = extensionOf(path);
  const QString e = ext.toLower();
  if (e == QLatin1String("bmp")) return Picture::Bitmap;
  if (e == QLatin1String("ico")) return Picture::Icon;
  if (e == QLatin1String("emf") || e == QLatin1String("wmf")) return Picture::Metafile;
  if (e == QLatin1String("jpg") || e == QLatin1String("jpeg")) return Picture::Jpeg;
  if (e == QLatin1String("gif")) return Picture::Gif;
  throw Error(QStringLiteral("Unknown picture file extension (.%1)").arg(ext));
}

QString pictureExtension(const QString& path) { return extensionOf(path); }

QSize peekPictureSize(const QByteArray& data, const QString& extension) {
  Picture::Kind kind;
  try {
    kind = pictureKindForPath(QStringLiteral("x.") + extension);
  } catch (const Error&) {
    return QSize();
  }
  if (kind == Picture::Metafile) return metafileSize(data);
  if (kind == Picture::Jpeg && !data.startsWith("\xFF\xD8")) return QSize();
  if (kind == Picture::Bitmap && !data.startsWith("BM")) return QSize();
  return headerSize(data, kind);
}

QByteArray readPictureFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Cannot open file %1").arg(path));
  return file.readAll();
}

Picture loadPicture(const QString& path, QSize shownSize) {
  pictureKindForPath(path);  // the extension decides before the file is read
  return decodePicture(readPictureFile(path), extensionOf(path), shownSize);
}

Picture decodePicture(const QByteArray& data, const QString& extension, QSize shownSize) {
  Picture p;
  p.kind = pictureKindForPath(QStringLiteral("x.") + extension);
  p.data = data;
  switch (p.kind) {
    case Picture::Jpeg:
      if (data.isEmpty()) throw jpegError(kJpegInputEmpty);
      if (data.size() < 2 || uchar(data[0]) != 0xFF || uchar(data[1]) != 0xD8) throw jpegError(kJpegNoSoi);
      checkHeaderSize(data, p.kind, jpegError(kJpegImageTooBig));
      p.image = readImage(data, p.kind, shownSize, &p.size);
      if (p.image.isNull()) throw jpegError(kJpegDecodeFailed);
      break;
    case Picture::Bitmap:
      if (!data.startsWith("BM")) throw Error(QStringLiteral("Bitmap image is not valid"));
      checkHeaderSize(data, p.kind, Error(QStringLiteral("Bitmap image is not valid")));
      p.image = readImage(data, p.kind, shownSize, &p.size, &p.lowerLeftColour);
      if (p.image.isNull()) throw Error(QStringLiteral("Bitmap image is not valid"));
      break;
    case Picture::Icon:
      p.image = readImage(data, p.kind, QSize(), &p.size);
      if (p.image.isNull()) throw Error(QStringLiteral("Icon image is not valid"));
      p.size = p.image.size();
      break;
    case Picture::Gif:
      if (!data.startsWith("GIF87a") && !data.startsWith("GIF89a"))
        throw Error(QStringLiteral("Invalid GIF signature"));
      checkHeaderSize(data, p.kind, Error(QStringLiteral("GIF image is not valid")));
      p.image = readImage(data, p.kind, shownSize, &p.size);
      if (p.image.isNull()) throw Error(QStringLiteral("Premature end of data"));
      break;
    case Picture::Metafile: {
      // Metafiles are recognised and sized, but not drawn: the picture is
      // transparent at the metafile's size (one transparent pixel, drawn to
      // that size).
      const QSize s = metafileSize(data);
      if (!s.isValid()) throw Error(QStringLiteral("Metafile is not valid"));
      p.size = s;
      p.image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
      p.image.fill(Qt::transparent);
      break;
    }
    case Picture::None: break;
  }
  if (!p.size.isValid()) p.size = p.image.size();
  return p;
}

QImage Picture::decodedFor(QSize shown) const {
  if (image.isNull() || kind == Metafile || kind == Icon) return image;
  const QSize want = shown.isValid() && !shown.isEmpty() ? shown.boundedTo(size) : size;
  if (image.width() >= want.width() && image.height() >= want.height()) return image;
  if (image.size() == size) return image;  // already the full picture
  QByteArray bytes = data;
  if (bytes.isEmpty() && !file.isEmpty()) {
    const QFileInfo info(file);
    QFile f(file);
    if (info.size() == fileSize && info.lastModified() == fileModified && f.open(QIODevice::ReadOnly))
      bytes = f.readAll();
  }
  if (bytes.isEmpty()) return image;  // drawn from what it has
  QImage better = readImage(bytes, kind, want, nullptr);
  return better.isNull() ? image : better;
}

void Picture::keepFileInsteadOfBytes(const QString& path) {
  if (data.isEmpty()) return;
  data = QByteArray();
  if (kind == Metafile || kind == Icon || image.size() == size) return;  // never decoded again
  const QFileInfo info(path);
  file = path;
  fileSize = info.size();
  fileModified = info.lastModified();
}

QImage loadBitmap(const QString& path) {
  if (PictureDecodes* decodes = PictureDecodes::current())
    if (std::optional<QImage> bitmap = decodes->takeBitmap(path)) return *bitmap;
  return decodeBitmap(readPictureFile(path));
}

QImage decodeBitmap(const QByteArray& data) {
  if (!data.startsWith("BM")) throw Error(QStringLiteral("Bitmap image is not valid"));
  checkHeaderSize(data, Picture::Bitmap, Error(QStringLiteral("Bitmap image is not valid")));
  QImage image = readImage(data, Picture::Bitmap, QSize(), nullptr);
  if (image.isNull()) throw Error(QStringLiteral("Bitmap image is not valid"));
  return image;
}

QImage withLowerLeftTransparent(const QImage& source) {
  if (source.isNull()) return source;
  return withColourTransparent(source, lowerLeftOf(source));
}

QImage shownPixels(const Picture& picture, const QImage& pixels, bool transparent) {
  if (!transparent || picture.kind != Picture::Bitmap || pixels.isNull()) return pixels;
  return picture.lowerLeftColour ? withColourTransparent(pixels, *picture.lowerLeftColour)
                                 : withLowerLeftTransparent(pixels);
}

QImage withColourTransparent(const QImage& source, QRgb colour) {
  if (source.isNull()) return source;
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = colour & 0xFFFFFFu;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
  }
  return image;
}
