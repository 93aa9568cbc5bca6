#include "platform/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/error.h"
#include "platform/picture_decodes.h"

namespace {
// Error numbers of the JPEG decoder for the failures we can tell apart.
constexpr int kJpegImageTooBig = 41;
constexpr int kJpegInputEmpty = 42;
constexpr int kJpegInputEof = 43;
constexpr int kJpegDecodeFailed = 51;
constexpr int kJpegNoSoi = 53;

constexpr qint64 kDecodeLimitBytes = qint64(kPictureDecodeLimitMB) * 1024 * 1024;

Error jpegError(int code) { return Error(QStringLiteral("JPEG error #%1").arg(code)); }
Error bitmapError() { return Error(QStringLiteral("Bitmap image is not valid")); }
// What the PNG reader says of data it cannot decode, also when its size is
// refused before it runs.
const QString kPngReaderError = QStringLiteral("Unable to read image data");

qint64 area(QSize s) { return qint64(s.width()) * s.height(); }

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
    case Picture::Png: return "png";
    default: return "";
  }
}

// A reader of `kind` only: data of another format is not handed on to
// whatever other reader would take it.
void openReader(QBuffer& buffer, QImageReader& reader, const QByteArray& data, Picture::Kind kind) {
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  reader.setDevice(&buffer);
  reader.setFormat(readerFormat(kind));
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(false);
}

// The size to decode at: `shown`, but never more pixels than the picture has
// either way; invalid for the full size.
QSize decodeSize(QSize full, QSize shown) {
  if (!shown.isValid() || shown.isEmpty() || !full.isValid() || full.isEmpty()) return QSize();
  const QSize s = shown.boundedTo(full);
  return s == full ? QSize() : s;
}

// A GIF's logical screen: the size of every frame the reader gives, whatever
// the size of the frames drawn on it.
QSize gifScreenSize(const QByteArray& data) {
  if (data.size() < 10) return QSize();
  const auto* d = reinterpret_cast<const uchar*>(data.constData());
  return QSize(qFromLittleEndian<quint16>(d + 6), qFromLittleEndian<quint16>(d + 8));
}

// The picture's own size from its header; invalid when unknown.
QSize headerSize(const QByteArray& data, Picture::Kind kind) {
  if (kind == Picture::Gif) {
    const QSize screen = gifScreenSize(data);
    if (!screen.isEmpty()) return screen;
  }
  QBuffer buffer;
  QImageReader reader;
  openReader(buffer, reader, data, kind);
  return reader.size();
}

// The bytes a decode of a `kind` picture of `full` pixels that delivers
// `delivered` pixels takes at its peak. JPEG and PNG are decoded at the size
// delivered; the other formats whole, then shrunk. Everything but a JPEG
// (decoded straight into the format it is drawn in) is counted twice: the
// decode, and the copy a conversion or a scaling makes of it.
qint64 decodeCost(Picture::Kind kind, QSize full, QSize delivered) {
  if (!full.isValid() || full.isEmpty()) return kDecodeLimitBytes;  // unknown: all of it
  if (!delivered.isValid() || delivered.isEmpty()) delivered = full;
  switch (kind) {
    case Picture::Jpeg: return 4 * area(delivered);
    case Picture::Png: return 2 * 4 * area(delivered);
    default: return 2 * 4 * area(full) + (delivered == full ? 0 : 4 * area(delivered));
  }
}

// The bound the decodes running at once share: a decode holds what it may
// take while it runs, and waits until the others leave it room.
class DecodeMemory {
 public:
  class Hold {
   public:
    explicit Hold(qint64 bytes) : bytes_(std::clamp<qint64>(bytes, 0, kDecodeLimitBytes)) { memory().take(bytes_); }
    ~Hold() { memory().give(bytes_); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    qint64 bytes_;
  };

 private:
  static DecodeMemory& memory() {
    static DecodeMemory m;
    return m;
  }
  void take(qint64 bytes) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return held_ + bytes <= kDecodeLimitBytes; });
    held_ += bytes;
  }
  void give(qint64 bytes) {
    {
      std::lock_guard lock(mutex_);
      held_ -= bytes;
    }
    room_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable room_;
  qint64 held_ = 0;
};

// Whether a Windows bitmap's header and data agree: the pixel data begins
// after the headers and inside the file, and (uncompressed) every row of it
// is there. The reader shows what it finds and leaves the rest black.
bool bitmapComplete(const QByteArray& data) {
  const auto* d = reinterpret_cast<const uchar*>(data.constData());
  const qint64 n = data.size();
  if (n < 26) return false;
  const qint64 offset = qFromLittleEndian<quint32>(d + 10);
  const qint64 header = qFromLittleEndian<quint32>(d + 14);
  if (header < 12 || 14 + header > n || offset < 14 + header || offset > n) return false;
  qint64 width, height;
  int bits;
  quint32 compression = 0;
  if (header == 12) {  // the old core header: 16-bit sizes
    width = qFromLittleEndian<quint16>(d + 18);
    height = qFromLittleEndian<quint16>(d + 20);
    bits = qFromLittleEndian<quint16>(d + 24);
  } else {
    if (14 + 40 > n) return false;
    width = qFromLittleEndian<qint32>(d + 18);
    height = std::abs(qint64(qFromLittleEndian<qint32>(d + 22)));  // negative: rows top down
    bits = qFromLittleEndian<quint16>(d + 28);
    compression = qFromLittleEndian<quint32>(d + 30);
  }
  if (width <= 0 || height <= 0 || width > (1 << 24) || height > (1 << 24)) return false;
  const bool uncompressed = compression == 0 || compression == 3 || compression == 6;  // RGB, bit fields
  if (!uncompressed) return true;  // run-length data: the reader checks it
  const qint64 row = (width * bits + 31) / 32 * 4;
  return n - offset >= row * height;
}

// Whether JPEG data runs to its end-of-image marker. The decoder shows a file
// cut short with its lower part grey, as a warning only.
bool jpegComplete(const QByteArray& data) {
  const auto* d = reinterpret_cast<const uchar*>(data.constData());
  const qsizetype n = data.size();
  const auto nextFF = [&](qsizetype from) {
    const void* at = from < n ? std::memchr(d + from, 0xFF, size_t(n - from)) : nullptr;
    return at ? qsizetype(static_cast<const uchar*>(at) - d) : n;
  };
  qsizetype i = 2;  // after the start-of-image marker
  while (true) {
    i = nextFF(i);  // bytes between segments are skipped, as the decoder does
    while (i < n && d[i] == 0xFF) ++i;  // fill bytes
    if (i >= n) return false;
    const uchar marker = d[i++];
    if (marker == 0xD9) return true;
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (i + 2 > n) return false;
    i += (qsizetype(d[i]) << 8) | d[i + 1];
    if (marker != 0xDA) continue;
    // Scan data up to the next marker: 0xFF is followed by 0 or a restart
    // marker inside it.
    while (true) {
      i = nextFF(i);
      if (i + 1 >= n) return false;
      const uchar next = d[i + 1];
      if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) break;
      i += 2;
    }
  }
}

// The colour of the lower-left pixel, as a transparent colour is compared.
QRgb lowerLeftOf(const QImage& image) {
  return image.copy(0, image.height() - 1, 1, 1).convertToFormat(QImage::Format_ARGB32).pixel(0, 0);
}

struct Read {
  QImage image;  // null when the reader failed
  QSize full;    // the picture's own size
  std::optional<QRgb> lowerLeft;  // bitmaps: the whole picture's lower-left pixel colour
  QString error;  // the reader's message when it failed
};

// Decodes with QImageReader for `shown` (see decodeSize), or only the part
// `clip` at the picture's own scale, holding its share of the decode bound.
Read readImage(const QByteArray& data, Picture::Kind kind, QSize shown, QRect clip = QRect()) {
  setPictureAllocationLimit();
  Read r;
  r.full = headerSize(data, kind);
  const QSize target = clip.isValid() || kind == Picture::Icon ? QSize() : decodeSize(r.full, shown);
  const QSize delivered = clip.isValid() ? clip.size() : target;
  const DecodeMemory::Hold hold(decodeCost(kind, r.full, delivered));
  QBuffer buffer;
  QImageReader reader;
  openReader(buffer, reader, data, kind);
  if (clip.isValid()) reader.setClipRect(clip);
  // The bitmap reader reads the whole picture anyway and would smooth it;
  // a bitmap is shrunk pixel by pixel, as it is drawn.
  if (target.isValid() && kind != Picture::Bitmap) reader.setScaledSize(target);
  r.image = reader.read();
  if (r.image.isNull()) {
    r.error = reader.errorString();
    return r;
  }
  if (!r.full.isValid()) r.full = r.image.size();
  if (kind == Picture::Bitmap && !clip.isValid()) {
    r.lowerLeft = lowerLeftOf(r.image);
    if (target.isValid() && target != r.image.size())
      r.image = r.image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }
  return r;
}

// Size of a metafile from its header; invalid when the data is no metafile.
QSize metafileSize(const QByteArray& data) {
  const auto* d = reinterpret_cast<const uchar*>(data.constData());
  const qsizetype n = data.size();
  if (n >= 88 && qFromLittleEndian<quint32>(d) == 1 && data.mid(40, 4) == " EMF") {
    // Enhanced metafile: bounds (device units) at offset 8.
    const qint32 l = qFromLittleEndian<qint32>(d + 8), t = qFromLittleEndian<qint32>(d + 12);
    const qint32 r = qFromLittleEndian<qint32>(d + 16), b = qFromLittleEndian<qint32>(d + 20);
    if (r >= l && b >= t)  // in 64 bits: the bounds may span more than an int
      return QSize(int(std::min<qint64>(qint64(r) - l + 1, 10000)), int(std::min<qint64>(qint64(b) - t + 1, 10000)));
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

bool fitsDecodeLimit(Picture::Kind kind, QSize size) {
  if (!size.isValid()) return true;  // unknown: the reader's own limit decides
  return decodeCost(kind, size, size) <= kDecodeLimitBytes;
}

void setPictureAllocationLimit() {
  static std::once_flag once;
  std::call_once(once, [] { QImageReader::setAllocationLimit(kPictureDecodeLimitMB); });
}

namespace {
// Every image reader of the program gets the limit, also those that decode
// before the first picture control loads.
[[maybe_unused]] const bool kLimitSet = (setPictureAllocationLimit(), true);

// The largest picture file read: more could not be decoded within the bound.
constexpr qint64 kPictureFileLimit = 64LL * 1024 * 1024;

// The kind of picture data by its first bytes; None when none we read.
Picture::Kind kindOfContent(const QByteArray& data) {
  if (data.startsWith("\x89PNG\r\n\x1a\n")) return Picture::Png;
  if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) return Picture::Gif;
  if (data.startsWith("\xFF\xD8")) return Picture::Jpeg;
  if (data.startsWith("BM")) return Picture::Bitmap;
  return Picture::None;
}

// Decodes data of `kind` for `shownSize` (or only the part `clip`), after the
// checks of its kind; throws the kind's messages.
Picture decodeKind(const QByteArray& data, Picture::Kind kind, QSize shownSize, QRect clip = QRect()) {
  Picture p;
  p.kind = kind;
  p.data = data;
  Read r;
  switch (kind) {
    case Picture::Jpeg:
      if (data.isEmpty()) throw jpegError(kJpegInputEmpty);
      if (data.size() < 2 || uchar(data[0]) != 0xFF || uchar(data[1]) != 0xD8) throw jpegError(kJpegNoSoi);
      if (!fitsDecodeLimit(kind, headerSize(data, kind))) throw jpegError(kJpegImageTooBig);
      if (!jpegComplete(data)) throw jpegError(kJpegInputEof);
      r = readImage(data, kind, shownSize, clip);
      if (r.image.isNull()) throw jpegError(kJpegDecodeFailed);
      break;
    case Picture::Bitmap:
      if (!data.startsWith("BM") || !fitsDecodeLimit(kind, headerSize(data, kind)) || !bitmapComplete(data))
        throw bitmapError();
      r = readImage(data, kind, shownSize, clip);
      if (r.image.isNull()) throw bitmapError();
      break;
    case Picture::Icon:
      r = readImage(data, kind, QSize());
      if (r.image.isNull()) throw Error(QStringLiteral("Icon image is not valid"));
      r.full = r.image.size();
      break;
    case Picture::Gif:
      if (!data.startsWith("GIF87a") && !data.startsWith("GIF89a"))
        throw Error(QStringLiteral("Invalid GIF signature"));
      if (!fitsDecodeLimit(kind, headerSize(data, kind))) throw Error(QStringLiteral("GIF image is not valid"));
      r = readImage(data, kind, shownSize, clip);
      if (r.image.isNull()) throw Error(QStringLiteral("Premature end of data"));
      break;
    case Picture::Png:
      if (!fitsDecodeLimit(kind, headerSize(data, kind))) throw Error(kPngReaderError);
      r = readImage(data, kind, shownSize, clip);
      if (r.image.isNull()) throw Error(r.error);
      break;
    case Picture::Metafile: {
      // Metafiles are recognised and sized, but not drawn: the picture is
      // transparent at the metafile's size (one transparent pixel, drawn to
      // that size).
      const QSize s = metafileSize(data);
      if (!s.isValid()) throw Error(QStringLiteral("Metafile is not valid"));
      r.full = s;
      r.image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
      r.image.fill(Qt::transparent);
      break;
    }
    case Picture::None: break;
  }
  p.image = r.image;
  p.size = r.full.isValid() ? r.full : r.image.size();
  p.lowerLeftColour = r.lowerLeft;
  return p;
}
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
  // Past the limit the picture reads as cut short, and is refused as such.
  return file.read(kPictureFileLimit);
}

Picture loadPicture(const QString& path, QSize shownSize) {
  pictureKindForPath(path);  // the extension decides before the file is read
  return decodePicture(readPictureFile(path), extensionOf(path), shownSize);
}

Picture decodePicture(const QByteArray& data, const QString& extension, QSize shownSize) {
  return decodeKind(data, pictureKindForPath(QStringLiteral("x.") + extension), shownSize);
}

QSize pictureSizeByContent(const QByteArray& data) {
  const Picture::Kind kind = kindOfContent(data);
  return kind == Picture::None ? QSize() : headerSize(data, kind);
}

QSize pictureSizeByContent(QIODevice& device) {
  const Picture::Kind kind = kindOfContent(device.peek(8));
  if (kind == Picture::None) return QSize();
  if (kind == Picture::Gif) {
    const QSize screen = gifScreenSize(device.peek(10));
    if (!screen.isEmpty()) return screen;
  }
  const qint64 start = device.pos();
  QImageReader reader;
  reader.setDevice(&device);
  reader.setFormat(readerFormat(kind));
  reader.setAutoDetectImageFormat(false);
  const QSize size = reader.size();
  reader.setDevice(nullptr);
  device.seek(start);
  return size;
}

Picture decodePictureByContent(const QByteArray& data, QSize fitInto) {
  const Picture::Kind kind = kindOfContent(data);
  if (kind == Picture::None) throw Error(QStringLiteral("Unsupported image format"));
  QSize shown;
  const QSize own = headerSize(data, kind);
  if (own.isValid() && !own.isEmpty() && fitInto.isValid() && !fitInto.isEmpty() &&
      (own.width() > fitInto.width() || own.height() > fitInto.height()))
    shown = own.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  return decodeKind(data, kind, shown);
}

QImage decodePicturePart(const QByteArray& data, const QString& extension, QRect clip) {
  return decodeKind(data, pictureKindForPath(QStringLiteral("x.") + extension), QSize(), clip).image;
}

namespace {
// The bytes a picture decodes again from: its data, or its file while that is
// unchanged; empty when neither.
QByteArray bytesOf(const Picture& p) {
  if (!p.data.isEmpty() || p.file.isEmpty()) return p.data;
  const QFileInfo info(p.file);
  QFile f(p.file);
  if (info.size() == p.fileSize && info.lastModified() == p.fileModified && f.open(QIODevice::ReadOnly))
    return f.read(kPictureFileLimit);
  return {};
}
}  // namespace

QImage Picture::decodedFor(QSize shown) const {
  if (image.isNull() || kind == Metafile || kind == Icon) return image;
  const QSize want = shown.isValid() && !shown.isEmpty() ? shown.boundedTo(size) : size;
  if (image.width() >= want.width() && image.height() >= want.height()) return image;
  if (image.size() == size) return image;  // already the full picture
  const QByteArray bytes = bytesOf(*this);
  if (bytes.isEmpty()) return image;  // drawn from what it has
  QImage better = readImage(bytes, kind, want).image;
  return better.isNull() ? image : better;
}

QImage Picture::decodedPart(QRect part) const {
  if (image.isNull() || kind == Metafile || kind == Icon || part.isEmpty()) return {};
  if (image.size() == size) return image.copy(part);
  const QByteArray bytes = bytesOf(*this);
  return bytes.isEmpty() ? QImage() : readImage(bytes, kind, QSize(), part).image;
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

QImage decodeBitmap(const QByteArray& data) { return decodeKind(data, Picture::Bitmap, QSize()).image; }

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
