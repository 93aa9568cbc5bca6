#include "platform/pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/error.h"
#include "platform/system_reason.h"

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
// What Qt's image reader says of data it cannot decode (a PNG, also when its
// size is refused before the reader runs) and of data that is no picture it
// knows: its own texts, in the language of Qt's texts installed, as the
// reader's own messages come out.
QString readerText(const char* text) { return QCoreApplication::translate("QImageReader", text); }
Error pngReaderError() { return Error(readerText("Unable to read image data")); }
Error unsupportedFormatError() { return Error(readerText("Unsupported image format")); }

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

// ---- what a picture's headers say, checked against its bytes

quint16 be16(const uchar* p) { return qFromBigEndian<quint16>(p); }
quint32 be32(const uchar* p) { return qFromBigEndian<quint32>(p); }

// A JPEG's frame and scans as its segments tell them.
struct JpegFrame {
  QSize size;  // invalid until a frame header is read
  struct Component {
    int h = 1, v = 1;  // sampling factors
  };
  std::vector<Component> components;
  bool progressive = false;
  bool arithmetic = false;
  int scans = 0;
  int firstScanComponents = 0;
  qint64 scanBytes = 0;  // entropy-coded data, the markers inside it not counted
  bool ended = false;    // runs to its end-of-image marker

  int hMax() const {
    int m = 1;
    for (const Component& c : components) m = std::max(m, c.h);
    return m;
  }
  int vMax() const {
    int m = 1;
    for (const Component& c : components) m = std::max(m, c.v);
    return m;
  }
  // The 8 x 8 blocks of component c each way, as the decoder lays them out.
  QSize blocks(const Component& c) const {
    const qint64 w = (qint64(size.width()) * c.h + hMax() - 1) / hMax();
    const qint64 h = (qint64(size.height()) * c.v + vMax() - 1) / vMax();
    return QSize(int((w + 7) / 8), int((h + 7) / 8));
  }
  // Whether the decoder keeps every coefficient of the picture while it
  // reads (a progressive picture, or components in scans of their own).
  bool wholeCoefficientBuffer() const {
    return progressive || (scans > 0 && firstScanComponents < int(components.size()));
  }
};

// Reads a JPEG's segments: up to its first scan when `whole` is false, else
// to its end-of-image marker, measuring the scan data on the way. Bytes
// between segments are skipped, as the decoder does.
JpegFrame readJpegFrame(const QByteArray& data, bool whole) {
  JpegFrame f;
  const auto* d = reinterpret_cast<const uchar*>(data.constData());
  const qsizetype n = data.size();
  const auto nextFF = [&](qsizetype from) {
    const void* at = from < n ? std::memchr(d + from, 0xFF, size_t(n - from)) : nullptr;
    return at ? qsizetype(static_cast<const uchar*>(at) - d) : n;
  };
  qsizetype i = 2;  // after the start-of-image marker
  while (true) {
    i = nextFF(i);
    while (i < n && d[i] == 0xFF) ++i;  // fill bytes
    if (i >= n) return f;
    const uchar marker = d[i++];
    if (marker == 0xD9) {
      f.ended = true;
      return f;
    }
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    if (i + 2 > n) return f;
    const qsizetype length = be16(d + i);
    const qsizetype body = i + 2, end = i + length;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame && !f.size.isValid() && length >= 8 && end <= n) {
      // precision (1), height (2), width (2), components (1), 3 bytes each
      f.size = QSize(be16(d + body + 3), be16(d + body + 1));
      const int count = d[body + 5];
      for (int c = 0; c < count && body + 6 + 3 * c + 3 <= end; ++c) {
        const uchar sampling = d[body + 6 + 3 * c + 1];
        f.components.push_back({std::max(1, sampling >> 4), std::max(1, sampling & 15)});
      }
      f.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
      f.arithmetic = marker >= 0xC9;
    }
    i = end;
    if (marker != 0xDA) continue;
    if (f.scans++ == 0 && body < n) f.firstScanComponents = d[body];
    if (!whole) return f;
    // Scan data up to the next marker: 0xFF is followed by 0 or a restart
    // marker inside it.
    const qsizetype scanStart = std::min(i, n);
    qint64 restarts = 0;
    while (true) {
      i = nextFF(i);
      if (i + 1 >= n) return f;
      const uchar next = d[i + 1];
      if (next != 0x00 && !(next >= 0xD0 && next <= 0xD7)) break;
      if (next != 0x00) ++restarts;
      i += 2;
    }
    f.scanBytes += i - scanStart - 2 * restarts;
  }
}

// A PNG's header as the decoder reads it.
struct PngHeader {
  QSize size;
  int bitDepth = 0;
  int colourType = 0;
  bool interlaced = false;
  bool transparency = false;  // a tRNS chunk
  int channels() const {
    switch (colourType) {
      case 2: return 3;
      case 4: return 2;
      case 6: return 4;
      default: return 1;  // grey, palette
    }
  }
  // Bytes a pixel takes in the image the reader makes (QPngHandler's formats).
  double decodedBytesPerPixel() const {
    if (colourType == 0 && bitDepth == 1) return 1.0 / 8;
    if (bitDepth == 16) return colourType == 0 && !transparency ? 2 : 8;
    if (colourType == 0 || colourType == 3) return 1;
    return 4;
  }
  // Whether the reader scales while it decodes (8-bit colour, not interlaced).
  bool scalesWhileDecoding() const { return bitDepth == 8 && colourType != 0 && colourType != 3 && !interlaced; }
};

// Checks a PNG's chunks against the bytes it has: every chunk inside the
// file, a valid header first, image data, the end chunk, and image data no
// smaller than deflate could make the rows it claims (at most 1032 bytes from
// one). Gives the header, and in `decodable` the file with only the chunks a
// decoder needs to make the pixels (a text, profile or palette-suggestion
// chunk takes the decoder memory without limit: eight megabytes each,
// a thousand of them, before a pixel is decoded). nullopt: damaged.
std::optional<PngHeader> checkPng(const QByteArray& data, QByteArray* decodable) {
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  if (!data.startsWith(kSignature)) return std::nullopt;
  const auto* d = reinterpret_cast<const uchar*>(data.constData());
  const qsizetype n = data.size();
  PngHeader h;
  bool palette = false, ended = false, dropped = false;
  qint64 imageBytes = 0;
  QByteArray kept = kSignature;
  for (qsizetype i = 8; !ended;) {
    if (i + 12 > n) return std::nullopt;  // cut short before its end chunk
    const qint64 length = be32(d + i);
    if (length > 0x7FFFFFFF || i + 12 + length > n) return std::nullopt;
    const QByteArray type = data.mid(i + 4, 4);
    for (char c : type)
      if (!QChar::isLetter(uchar(c)) || uchar(c) > 0x7F) return std::nullopt;
    const uchar* body = d + i + 8;
    const bool first = i == 8;
    if (first != (type == "IHDR")) return std::nullopt;
    bool keep = true;
    if (type == "IHDR") {
      if (length != 13) return std::nullopt;
      const quint32 w = be32(body), hgt = be32(body + 4);
      h.bitDepth = body[8];
      h.colourType = body[9];
      h.interlaced = body[12] == 1;
      const int depth = h.bitDepth;
      const bool small = depth == 1 || depth == 2 || depth == 4 || depth == 8;
      const bool valid = h.colourType == 0   ? small || depth == 16
                         : h.colourType == 3 ? small
                                             : (h.colourType == 2 || h.colourType == 4 || h.colourType == 6) &&
                                                   (depth == 8 || depth == 16);
      if (!valid || w == 0 || hgt == 0 || w > 0x7FFFFFFF || hgt > 0x7FFFFFFF || body[10] != 0 || body[11] != 0 ||
          body[12] > 1)
        return std::nullopt;
      h.size = QSize(int(w), int(hgt));
    } else if (type == "PLTE") {
      palette = true;
    } else if (type == "tRNS") {
      h.transparency = true;
    } else if (type == "IDAT") {
      if (h.colourType == 3 && !palette) return std::nullopt;
      imageBytes += length;
    } else if (type == "IEND") {
      ended = true;
    } else {
      keep = false;
    }
    if (keep && decodable) kept.append(data.constData() + i, qsizetype(12 + length));
    dropped = dropped || !keep;
    i += 12 + length;
  }
  if (imageBytes == 0) return std::nullopt;
  const qint64 rowBytes = (qint64(h.size.width()) * h.channels() * h.bitDepth + 7) / 8;
  if (double(imageBytes) * 1032 < double(rowBytes) * h.size.height()) return std::nullopt;
  if (decodable) *decodable = dropped ? kept : data;
  return h;
}

// Checks an icon (or cursor) file: its directory inside the file and the
// first picture's data too (the one the reader shows); a PNG picture as a PNG
// is checked. Gives in `decodable` the file with that one picture, a PNG one
// with only the chunks a decoder needs, and in `png` its header. False:
// damaged.
bool checkIcon(const QByteArray& data, QByteArray* decodable, std::optional<PngHeader>* png) {
  const auto* d = reinterpret_cast<const uchar*>(data.constData());
  const qsizetype n = data.size();
  if (n < 6 + 16) return false;
  const int type = qFromLittleEndian<quint16>(d + 2), count = qFromLittleEndian<quint16>(d + 4);
  if (qFromLittleEndian<quint16>(d) != 0 || (type != 1 && type != 2) || count == 0 || 6 + 16 * count > n)
    return false;
  const qint64 bytes = qFromLittleEndian<quint32>(d + 6 + 8), offset = qFromLittleEndian<quint32>(d + 6 + 12);
  if (bytes == 0 || offset + bytes > n) return false;
  const QByteArray picture = data.mid(offset, bytes);
  QByteArray pngData;
  if (picture.startsWith("\x89PNG")) {
    *png = checkPng(picture, &pngData);
    if (!*png) return false;
  }
  if (!*png || pngData.size() == picture.size()) {
    *decodable = data;
    return true;
  }
  // The directory of that one picture, then its data.
  QByteArray one = data.left(6 + 16);
  qToLittleEndian<quint16>(1, one.data() + 4);
  qToLittleEndian<quint32>(quint32(pngData.size()), one.data() + 6 + 8);
  qToLittleEndian<quint32>(6 + 16, one.data() + 6 + 12);
  *decodable = one + pngData;
  return true;
}

// What a decoder will be given and what it will take, from the headers.
struct Structure {
  QSize size;            // the picture's own size; invalid when unknown
  QByteArray decodable;  // the bytes handed to the decoder
  std::optional<JpegFrame> jpeg;
  std::optional<PngHeader> png;  // a PNG, or an icon's PNG picture
};

// The picture's own size from its header; invalid when unknown.
QSize headerSize(const QByteArray& data, Picture::Kind kind) {
  if (kind == Picture::Gif) {
    const QSize screen = gifScreenSize(data);
    if (!screen.isEmpty()) return screen;
  }
  if (kind == Picture::Jpeg) {
    const JpegFrame f = readJpegFrame(data, false);
    if (f.size.isValid() && !f.size.isEmpty()) return f.size;
  }
  // A PNG's reader takes in every chunk before its header answers: only a
  // checked PNG has a size.
  if (kind == Picture::Png) {
    const std::optional<PngHeader> h = checkPng(data, nullptr);
    return h ? h->size : QSize();
  }
  QBuffer buffer;
  QImageReader reader;
  openReader(buffer, reader, data, kind);
  return reader.size();
}

// What a decode asks of the reader: the size it delivers (invalid: the
// picture's own), or the part of the picture at its own scale.
struct Request {
  QSize target;
  QRect clip;
};

// The bytes a decode takes at its peak, as the readers make it:
//  - a JPEG is decoded by the library at 1/8 .. 8/8 of its size, the
//    smallest at least the size asked for, then scaled to it (a part: only
//    that part, at its own scale); a progressive one (or one whose
//    components come in scans of their own) also holds two bytes for each
//    coefficient of the picture while it is read;
//  - a PNG of 8-bit colour is scaled while it is decoded; the others are
//    decoded whole, converted and scaled;
//  - the other formats are decoded whole, then shrunk.
// Everything but a JPEG (decoded straight into the format it is drawn in)
// counts once more what it delivers: the copy a conversion makes of it.
qint64 decodeCost(Picture::Kind kind, const Structure& s, const Request& r) {
  const QSize full = s.size;
  if (!full.isValid() || full.isEmpty()) return kDecodeLimitBytes;  // unknown: all of it
  const QSize delivered = r.clip.isValid() ? r.clip.intersected(QRect(QPoint(), full)).size()
                          : r.target.isValid() ? r.target
                                               : full;
  if (kind == Picture::Jpeg && s.jpeg) {
    const JpegFrame& f = *s.jpeg;
    qint64 bytes = 0;
    QSize decoded = delivered;
    if (r.target.isValid() && !r.target.isEmpty()) {
      if (!r.clip.isValid()) {
        const double scale =
            std::min(double(full.width()) / r.target.width(), double(full.height()) / r.target.height());
        const int eighths = std::clamp(int(std::ceil(8 / scale)), 1, 8);
        decoded = QSize(int((qint64(full.width()) * eighths + 7) / 8), int((qint64(full.height()) * eighths + 7) / 8));
      } else {
        // A part is scaled by 1/2, 1/4 or 1/8 where its edges allow it.
        const QRect c = r.clip;
        int denominator = std::min(c.width() / r.target.width(), c.height() / r.target.height());
        denominator = denominator >= 8 ? 8 : denominator >= 4 ? 4 : denominator >= 2 ? 2 : 1;
        while (denominator > 1 && (c.x() % denominator || c.y() % denominator || c.width() % denominator ||
                                   c.height() % denominator))
          denominator /= 2;
        const QRect scaledImage(0, 0, (full.width() + denominator - 1) / denominator,
                                (full.height() + denominator - 1) / denominator);
        decoded = QRect(c.x() / denominator, c.y() / denominator, c.width() / denominator, c.height() / denominator)
                      .intersected(scaledImage)
                      .size();
      }
    }
    bytes += 4 * area(decoded) + (decoded != delivered ? 4 * area(delivered) : 0);
    int rows = 0;
    for (const JpegFrame::Component& c : f.components) {
      const QSize b = f.blocks(c);
      if (f.wholeCoefficientBuffer())
        bytes += qint64((b.width() + c.h - 1) / c.h * c.h) * ((b.height() + c.v - 1) / c.v * c.v) * 64 * 2;
      rows += c.v;
    }
    // The rows the library works on, full width (a few megabytes at most).
    return bytes + qint64(full.width()) * 8 * std::max(rows, 1) * 4;
  }
  if (kind == Picture::Png || (kind == Picture::Icon && s.png)) {
    const PngHeader& h = *s.png;
    if (h.scalesWhileDecoding() && kind == Picture::Png && !r.clip.isValid()) return 2 * 4 * area(delivered);
    const qint64 decoded = qint64(std::ceil(h.decodedBytesPerPixel() * area(full)));
    return decoded + 4 * area(full) + 4 * area(delivered);
  }
  return 2 * 4 * area(full) + (delivered == full ? 0 : 4 * area(delivered));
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

// Decodes with QImageReader as `request` asks, holding its share of the
// decode bound. The data is the checked structure's.
Read readImage(const Structure& s, Picture::Kind kind, const Request& request) {
  setPictureAllocationLimit();
  Read r;
  r.full = s.size;
  const DecodeMemory::Hold hold(decodeCost(kind, s, request));
  QBuffer buffer;
  QImageReader reader;
  openReader(buffer, reader, s.decodable, kind);
  const QSize target = request.target;
  if (request.clip.isValid()) reader.setClipRect(request.clip);
  // The bitmap reader reads the whole picture anyway and would smooth it;
  // a bitmap is shrunk pixel by pixel, as it is drawn.
  if (target.isValid() && kind != Picture::Bitmap) reader.setScaledSize(target);
  r.image = reader.read();
  if (r.image.isNull()) {
    r.error = reader.errorString();
    return r;
  }
  if (!r.full.isValid()) r.full = r.image.size();
  if (kind == Picture::Bitmap) {
    if (!request.clip.isValid()) r.lowerLeft = lowerLeftOf(r.image);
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

QString pictureTooLargeMessage(QSize own) {
  if (!own.isValid() || own.isEmpty()) return QStringLiteral("图片太大，无法显示。");
  return QStringLiteral("图片太大，无法显示（%1 × %2 像素）。").arg(own.width()).arg(own.height());
}

void setPictureAllocationLimit() {
  static std::once_flag once;
  std::call_once(once, [] { QImageReader::setAllocationLimit(kPictureDecodeLimitMB); });
}

namespace {
// Every image reader of the program gets the limit, also those that decode
// before the first picture control loads.
[[maybe_unused]] const bool kLimitSet = (setPictureAllocationLimit(), true);


// The kind of picture data by its first bytes; None when none we read.
Picture::Kind kindOfContent(const QByteArray& data) {
  if (data.startsWith("\x89PNG\r\n\x1a\n")) return Picture::Png;
  if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) return Picture::Gif;
  if (data.startsWith("\xFF\xD8")) return Picture::Jpeg;
  if (data.startsWith("BM")) return Picture::Bitmap;
  return Picture::None;
}

Error iconError() { return Error(QStringLiteral("Icon image is not valid")); }

// Checks data of `kind` against what its headers say before any decoder sees
// it; throws the kind's message when it is damaged.
Structure checkedStructure(const QByteArray& data, Picture::Kind kind) {
  Structure s;
  s.decodable = data;
  switch (kind) {
    case Picture::Jpeg: {
      if (data.isEmpty()) throw jpegError(kJpegInputEmpty);
      if (data.size() < 2 || uchar(data[0]) != 0xFF || uchar(data[1]) != 0xD8) throw jpegError(kJpegNoSoi);
      JpegFrame f = readJpegFrame(data, true);
      if (!f.ended) throw jpegError(kJpegInputEof);
      if (f.size.isEmpty()) break;  // the decoder tells what is wrong
      // Every block of every component is coded with at least one bit (an
      // arithmetic-coded picture may take less).
      qint64 blocks = 0;
      for (const JpegFrame::Component& c : f.components) blocks += area(f.blocks(c));
      if (!f.arithmetic && f.scanBytes * 8 < blocks) throw jpegError(kJpegImageTooBig);
      s.size = f.size;
      s.jpeg = std::move(f);
      break;
    }
    case Picture::Bitmap:
      if (!data.startsWith("BM") || !bitmapComplete(data)) throw bitmapError();
      s.size = headerSize(data, kind);
      break;
    case Picture::Icon:
      if (!checkIcon(data, &s.decodable, &s.png)) throw iconError();
      s.size = s.png ? s.png->size : headerSize(s.decodable, kind);
      break;
    case Picture::Gif:
      if (!data.startsWith("GIF87a") && !data.startsWith("GIF89a"))
        throw Error(QStringLiteral("Invalid GIF signature"));
      s.size = headerSize(data, kind);
      break;
    case Picture::Png:
      s.png = checkPng(data, &s.decodable);
      if (!s.png) throw pngReaderError();
      s.size = s.png->size;
      break;
    case Picture::Metafile:
    case Picture::None: break;
  }
  return s;
}

// What to ask of the reader for showing at `shown` (see decodeSize), or for
// the part `clip` delivered at `shown` when that is smaller.
Request requestFor(Picture::Kind kind, QSize full, QSize shown, QRect clip) {
  if (kind == Picture::Icon) return {};
  if (!clip.isValid()) return {decodeSize(full, shown), QRect()};
  const bool smaller = shown.isValid() && !shown.isEmpty() && shown.width() <= clip.width() &&
                       shown.height() <= clip.height() && shown != clip.size();
  return {smaller ? shown : QSize(), clip};
}

// Decodes data of `kind` for `shownSize` (or only the part `clip`, delivered
// at `shownSize` when that is smaller), after the checks of its kind; throws
// the kind's messages, and the too-large message for a decode that would
// take more than the bound.
Picture decodeKind(const QByteArray& data, Picture::Kind kind, QSize shownSize, QRect clip = QRect()) {
  Picture p;
  p.kind = kind;
  if (kind == Picture::Metafile) {
    // Metafiles are recognised and sized, but not drawn: the picture is
    // transparent at the metafile's size (one transparent pixel, drawn to
    // that size).
    const QSize s = metafileSize(data);
    if (!s.isValid()) throw Error(QStringLiteral("Metafile is not valid"));
    p.data = data;
    p.size = s;
    p.image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    p.image.fill(Qt::transparent);
    return p;
  }
  if (kind == Picture::None) return p;
  const Structure s = checkedStructure(data, kind);
  const Request request = requestFor(kind, s.size, shownSize, clip);
  if (decodeCost(kind, s, request) > kDecodeLimitBytes) {
    // A GIF's screen is decoded whole whatever is drawn on it: a screen no
    // decode can hold is a damaged GIF, as its reader would say.
    if (kind == Picture::Gif) throw Error(QStringLiteral("GIF image is not valid"));
    throw Error(pictureTooLargeMessage(s.size));
  }
  Read r = readImage(s, kind, request);
  if (r.image.isNull()) {
    switch (kind) {
      case Picture::Jpeg: throw jpegError(kJpegDecodeFailed);
      case Picture::Bitmap: throw bitmapError();
      case Picture::Icon: throw iconError();
      case Picture::Gif: throw Error(QStringLiteral("Premature end of data"));
      default: throw Error(r.error);
    }
  }
  if (kind == Picture::Icon) r.full = r.image.size();
  p.data = s.decodable;
  p.image = r.image;
  p.size = r.full.isValid() ? r.full : r.image.size();
  p.lowerLeftColour = r.lowerLeft;
  return p;
}

// A decode again for a picture already shown: null when it fails or would
// take more than the bound (what is shown stays).
QImage decodedAgain(const QByteArray& data, Picture::Kind kind, QSize shown, QRect clip = QRect()) {
  try {
    return decodeKind(data, kind, shown, clip).image;
  } catch (const Error&) {
    return {};
  }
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

QByteArray readPictureBytes(QFile& file) {
  // Read into a buffer of the file's size: QIODevice::read(limit) sets up the
  // whole limit first, which takes longer than a large photo's decode.
  const qint64 size = std::min(file.size(), kPictureFileLimit);
  QByteArray bytes(qsizetype(std::max<qint64>(size, 0)), Qt::Uninitialized);
  const qint64 got = size > 0 ? file.read(bytes.data(), size) : 0;
  bytes.truncate(qsizetype(std::max<qint64>(got, 0)));
  return bytes;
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
  if (kind == Picture::None) throw unsupportedFormatError();
  QSize shown;
  const QSize own = headerSize(data, kind);
  if (own.isValid() && !own.isEmpty() && fitInto.isValid() && !fitInto.isEmpty() &&
      (own.width() > fitInto.width() || own.height() > fitInto.height()))
    shown = own.scaled(fitInto, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
  return decodeKind(data, kind, shown);
}

QImage decodePicturePart(const QByteArray& data, const QString& extension, QRect clip, QSize deliveredAt) {
  return decodeKind(data, pictureKindForPath(QStringLiteral("x.") + extension), deliveredAt, clip).image;
}

QImage decodePicturePartByContent(const QByteArray& data, QRect clip, QSize deliveredAt) {
  const Picture::Kind kind = kindOfContent(data);
  if (kind == Picture::None) throw unsupportedFormatError();
  return decodeKind(data, kind, deliveredAt, clip).image;
}

namespace {
// The bytes a picture decodes again from: its data, or its file while that is
// unchanged; empty when neither.
QByteArray bytesOf(const Picture& p) {
  if (!p.data.isEmpty() || p.file.isEmpty()) return p.data;
  const std::unique_ptr<QFile> f = FileAccess::openToRead(p.file);
  if (f && f->size() == p.fileSize && f->fileTime(QFileDevice::FileModificationTime) == p.fileModified)
    return readPictureBytes(*f);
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
  QImage better = decodedAgain(bytes, kind, want);
  return better.isNull() ? image : better;
}

QImage Picture::decodedPart(QRect part) const {
  if (image.isNull() || kind == Metafile || kind == Icon || part.isEmpty()) return {};
  if (image.size() == size) return image.copy(part);
  const QByteArray bytes = bytesOf(*this);
  return bytes.isEmpty() ? QImage() : decodedAgain(bytes, kind, QSize(), part);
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
