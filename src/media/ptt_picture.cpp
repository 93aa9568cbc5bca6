#include "media/ptt_picture.h"

#include <QBuffer>
#include <QFile>
#include <QElapsedTimer>
#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>

#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/readable_file.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/system_reason.h"

namespace {

// Offsets of the lock arithmetic. Fixed forever: files written with them are
// read back only with the same values.
constexpr qint64 LockFactor = 3;
constexpr qint64 LockOffset = 12345;
constexpr quint32 CheckFactor = 7;
constexpr quint32 CheckOffset = 13579;

constexpr qint32 NoPixel = -1;
constexpr qint64 MaxColour = 0xFFFFFF;

// Wraps a 64-bit value into a signed 32-bit one without undefined behaviour.
qint32 wrap32(qint64 v) { return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(v))); }

// A read of the picture's text that failed, with the system's reason in its
// words; readFile says it with the file's name.
class ReadFailed : public Error {
 public:
  explicit ReadFailed(const QString& reason)
      : Error(withReason(QStringLiteral("无法读取图片"), reason)), reason_(reason) {}
  const QString& reason() const { return reason_; }

 private:
  QString reason_;
};

[[noreturn]] void readFailed(const QIODevice& device) {
  QString why;
  if (const auto* file = qobject_cast<const QFileDevice*>(&device)) why = systemReason(*file);
  throw ReadFailed(why.isEmpty() ? device.errorString() : why);
}

[[noreturn]] void damaged(const QString& why) {
  throw Error(QStringLiteral("Ptt picture is not valid: %1").arg(why));
}

// A field that should be a number and is not: the file is no .ptt picture
// (its bytes are not shown: a garbage file would show garbage).
[[noreturn]] void notAnInteger(const QString& field) { damaged(QStringLiteral("%1 is not a number").arg(field)); }

// A whole signed decimal number in 32 bits ("-" then digits), as the platform's
// string-to-integer conversion accepts it for this format.
bool toInt32(const char* text, qsizetype length, qint32& value) {
  if (length <= 0 || length > 11) return false;
  const auto [end, ec] = std::from_chars(text, text + length, value);
  return ec == std::errc() && end == text + length;
}

// The same for a header field named `field` in the message.
qint32 fieldToInt32(const char* text, qsizetype length, const QString& field) {
  qint32 value = 0;
  if (!toInt32(text, length, value)) notAnInteger(field);
  return value;
}

QString pixelField(qint64 x, qint64 y) { return QStringLiteral("the pixel at %1, %2").arg(x).arg(y); }

qint32 colourOf(QRgb rgb) { return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16); }
QRgb rgbOf(qint32 colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

void appendNumber(QByteArray& out, qint64 v) {
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  out.append(buf, end - buf);
}

// Writes the text of a picture piece by piece into sink (the file or a buffer).
void emitText(const QImage& source, std::optional<qint32> password,
              const std::function<void(const QByteArray&)>& sink) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const int w = image.width();
  const int h = image.height();
  const qint32 first = (w > 0 && h > 0) ? colourOf(image.pixel(0, 0)) : NoPixel;
  QByteArray chunk;
  chunk.reserve(1 << 16);
  appendNumber(chunk, w);
  chunk.append(',');
  appendNumber(chunk, h);
  chunk.append(',');
  if (password) {
    chunk.append('1');
    appendNumber(chunk, PttPicture::PasswordToLock(*password));
  } else {
    chunk.append('2');
    appendNumber(chunk, PttPicture::ColourToCheck(first));
  }
  for (int y = 0; y <= h; ++y) {
    const QRgb* line = y < h ? reinterpret_cast<const QRgb*>(image.constScanLine(y)) : nullptr;
    qint32 left = NoPixel;
    for (int x = 0; x <= w; ++x) {
      const qint32 c = (line && x < w) ? colourOf(line[x]) : NoPixel;
      chunk.append(',');
      if (x == 0 && y == 0)
        appendNumber(chunk, c);
      else if (c == left)
        chunk.append('s');
      else
        appendNumber(chunk, qint64(left) - c);
      left = c;
    }
    if (chunk.size() > (1 << 16)) {
      sink(chunk);
      chunk.clear();
    }
  }
  if (!chunk.isEmpty()) sink(chunk);
}

// Passes the line reached to the progress callback, but not for every line:
// a file padded with millions of line breaks would spend its time showing
// numbers. A line is reported when another 1% of the text is read, or when
// 50 ms went by since the last report; the last line always is.
class ProgressPacer {
 public:
  ProgressPacer(const std::function<void(int)>& progress, qint64 total)
      : progress_(progress), step_(std::max<qint64>(1, total / 100)), total_(total) {
    clock_.start();
  }
  // `left`: bytes still to read after this line break.
  void lineReached(int line, qint64 left) {
    if (!progress_) return;
    const qint64 done = total_ - left;
    if (done >= nextAt_ || (++sinceLook_ >= kLinesPerLook && timeIsUp())) report(line, done);
  }
  void report(int line, qint64 done) {
    if (!progress_) return;
    progress_(line);
    reported_ = line;
    nextAt_ = done + step_;
    sinceLook_ = 0;
    lastAt_ = clock_.elapsed();
  }
  void finish(int line) {
    if (progress_ && line != reported_) progress_(line);
  }

 private:
  static constexpr int kLinesPerLook = 4096;  // a clock read costs more than a line
  static constexpr qint64 kIntervalMs = 50;
  bool timeIsUp() {
    sinceLook_ = 0;
    return clock_.elapsed() - lastAt_ >= kIntervalMs;
  }
  const std::function<void(int)>& progress_;
  const qint64 step_;
  const qint64 total_;
  QElapsedTimer clock_;
  qint64 nextAt_ = 0;
  qint64 lastAt_ = 0;
  int sinceLook_ = 0;
  int reported_ = -1;
};

}  // namespace

qint32 PttPicture::PasswordToLock(qint32 password) {
  return wrap32(qint64(password) * LockFactor + LockOffset);
}

qint64 PttPicture::LockToPassword(qint32 lock) { return (qint64(lock) - LockOffset) / LockFactor; }

qint32 PttPicture::ColourToCheck(qint32 colour) {
  return static_cast<qint32>(static_cast<quint32>(colour) * CheckFactor + CheckOffset);
}

QString& PttPicture::password() {
  static QString PttPassword;
  return PttPassword;
}

PttPicture::Header PttPicture::parseHeader(const QByteArray& data) {
  const qsizetype c1 = data.indexOf(',');
  const qsizetype c2 = c1 < 0 ? -1 : data.indexOf(',', c1 + 1);
  const qsizetype c3 = c2 < 0 ? -1 : data.indexOf(',', c2 + 1);
  if (c1 < 0) damaged(QStringLiteral("no size"));
  Header h;
  h.width = fieldToInt32(data.constData(), c1, QStringLiteral("the width"));
  if (c2 < 0) damaged(QStringLiteral("no height"));
  h.height = fieldToInt32(data.constData() + c1 + 1, c2 - c1 - 1, QStringLiteral("the height"));
  if (c3 < 0) damaged(QStringLiteral("no lock field"));
  if (h.width < 0 || h.height < 0 || h.width > MaxSide || h.height > MaxSide ||
      qint64(h.width) * h.height > MaxPixels)
    damaged(QStringLiteral("size %1 x %2 out of range").arg(h.width).arg(h.height));
  const QByteArray lock = data.mid(c2 + 1, c3 - c2 - 1);
  h.lockMark = lock.isEmpty() ? 0 : lock.at(0);
  h.lockText = lock.mid(1);
  h.tokenStart = c3 + 1;
  return h;
}

namespace {

// Places the pixel tokens of a picture as the text comes, piece by piece: a
// token, or a run of line breaks, may end in a later piece.
class TokenDecoder {
 public:
  TokenDecoder(const PttPicture::Header& header, QImage& image, ProgressPacer& pacer)
      : w_(header.width), h_(header.height), image_(image), pacer_(pacer) {
    line_ = h_ > 0 ? reinterpret_cast<QRgb*>(image_.scanLine(0)) : nullptr;
  }

  // The next piece of text; `left` bytes of it follow after this piece.
  void feed(const char* p, const char* const end, qint64 left) {
    for (; p != end; ++p) {
      const char ch = *p;
      if (ch == '\r' || ch == '\n') {
        // Line breaks count lines and are skipped, also inside a token; a run
        // of them (a padded file has millions) is passed in one go.
        qint64 breaks = 0;
        for (; p != end && (*p == '\r' || *p == '\n'); ++p) breaks += *p == '\n';
        --p;
        if (breaks == 0) continue;
        lineNo_ = int(std::min<qint64>(INT_MAX, qint64(lineNo_) + breaks));
        pacer_.lineReached(lineNo_, end - p - 1 + left);
        continue;
      }
      if (ch != ',') {
        // No number has more characters: a longer token is no number, said
        // at once rather than after the rest of the file.
        if (length_ == qsizetype(sizeof token_)) notAnInteger(pixelField(x_, y_));
        token_[length_++] = ch;
        continue;
      }
      place();
    }
  }

  // The text has ended; throws when it placed fewer tokens than the picture needs.
  void finish(qint64 needed) {
    // What follows the last "," is not a token.
    if (decoded_ < needed) damaged(QStringLiteral("the file is too short"));
    pacer_.finish(lineNo_);
  }

 private:
  void place() {
    const bool same = length_ == 1 && token_[0] == 's';
    const bool inside = x_ < w_ && y_ < h_;
    qint64 colour;
    qint32 number = 0;
    if ((decoded_ == 0 || !same) && !toInt32(token_, length_, number)) notAnInteger(pixelField(x_, y_));
    if (decoded_ == 0) {
      colour = number;
    } else if (same) {
      colour = left_;
    } else {
      colour = qint64(left_) - number;
    }
    if (inside) {
      if (colour < 0 || colour > MaxColour)
        damaged(QStringLiteral("colour out of range at %1, %2").arg(x_).arg(y_));
      line_[x_] = rgbOf(qint32(colour));
      left_ = qint32(colour);
    } else {
      left_ = NoPixel;
    }
    ++decoded_;
    length_ = 0;
    if (++x_ > w_) {
      x_ = 0;
      ++y_;
      left_ = NoPixel;
      if (y_ < h_) line_ = reinterpret_cast<QRgb*>(image_.scanLine(int(y_)));
    }
  }

  const qint64 w_, h_;
  QImage& image_;
  ProgressPacer& pacer_;
  char token_[11];  // "-2147483648" is the longest number
  qsizetype length_ = 0;
  qint64 decoded_ = 0;  // tokens placed so far
  qint64 x_ = 0, y_ = 0;
  qint32 left_ = NoPixel;  // colour of (x - 1, y), -1 outside the picture
  QRgb* line_ = nullptr;
  int lineNo_ = 0;
};

// The pieces the text is read in.
constexpr qint64 kPieceBytes = 256 * 1024;

}  // namespace

qint64 PttPicture::largestFileFor(const Header& header) {
  const qint64 tokens = (qint64(header.width) + 1) * (qint64(header.height) + 1);
  return header.tokenStart + tokens * LargestTokenBytes;
}

QImage PttPicture::decode(QIODevice& text, qint64 size, const Header& header,
                          const std::function<void(int)>& progress) {
  const int w = header.width;
  const int h = header.height;
  // Tokens needed to reach the last pixel; each takes at least two bytes ("s,").
  const qint64 needed = (w == 0 || h == 0) ? 0 : qint64(h - 1) * (w + 1) + w;
  if (size < 2 * needed) damaged(QStringLiteral("the file is too short"));

  QImage image(w, h, QImage::Format_RGB32);
  if (w > 0 && h > 0) {
    if (image.isNull()) damaged(QStringLiteral("not enough memory for %1 x %2").arg(w).arg(h));
    image.fill(Qt::black);
  }

  ProgressPacer pacer(progress, size);
  pacer.report(0, 0);
  TokenDecoder tokens(header, image, pacer);
  QByteArray piece(qsizetype(std::min(size, kPieceBytes)), Qt::Uninitialized);
  qint64 left = size;
  while (left > 0) {
    const qint64 got = text.read(piece.data(), std::min<qint64>(left, piece.size()));
    // A read that failed is said with its reason; one cut short since its
    // size was taken is too short below.
    if (got < 0) readFailed(text);
    if (got == 0) break;
    left -= got;
    tokens.feed(piece.constData(), piece.constData() + got, left);
  }
  tokens.finish(needed);
  return image;
}

bool PttPicture::read(QIODevice& file, QImage& picture, const std::function<bool(qint64)>& password,
                      const std::function<void(int)>& progress) {
  const qint64 size = file.size();
  const QByteArray head = file.read(MaxHeaderBytes);
  if (head.isEmpty() && size > 0)
    readFailed(file);
  const Header header = parseHeader(head);
  // The size the header says, before any pixel is read.
  if (size > largestFileFor(header))
    damaged(QStringLiteral("the file is larger than a %1 x %2 picture can be").arg(header.width).arg(header.height));
  const auto pixels = [&] {
    if (!file.seek(header.tokenStart)) damaged(QStringLiteral("the file is too short"));
    return decode(file, size - header.tokenStart, header, progress);
  };
  if (header.lockMark == '1') {
    const qint64 expected =
        LockToPassword(fieldToInt32(header.lockText.constData(), header.lockText.size(), QStringLiteral("the lock number")));
    if (!password || !password(expected)) return false;
    picture = pixels();
    return true;
  }
  if (header.lockMark != '2') return false;
  QImage decoded = pixels();
  const qint32 first = decoded.isNull() ? NoPixel : colourOf(decoded.pixel(0, 0));
  if (QByteArray::number(ColourToCheck(first)) != header.lockText) return false;
  picture = decoded;
  return true;
}

bool PttPicture::readBytes(const QByteArray& data, QImage& picture,
                           const std::function<bool(qint64)>& password,
                           const std::function<void(int)>& progress) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  return read(buffer, picture, password, progress);
}

bool PttPicture::readFile(const QString& path, AlbumFile::Place place, QImage& picture,
                          const std::function<bool(qint64)>& password, const std::function<void(int)>& progress) {
  const std::unique_ptr<QFile> file = AlbumFile::open(path, place);
  if (!file) throw Error(cannotReadMessage(path, ReadableFile::reason(errno)));
  try {
    return read(*file, picture, password, progress);
  } catch (const ReadFailed& e) {
    throw Error(cannotReadMessage(path, e.reason()));
  }
}

bool PttPicture::ReadPttPicture(const QString& path, QImage& picture,
                                const std::function<void(int)>& progress, AlbumFile::Place place) {
  return readFile(path, place, picture, &AskPassword, progress);
}

bool PttPicture::AskPassword(qint64 expected) {
  const QString wanted = QString::number(expected);
  QString& typed = password();
  if (typed != wanted) {
    QString answer;
    if (!Services::input().inputQuery(QStringLiteral("密码保护"), QStringLiteral("请输入您的密码："), answer))
      answer.clear();
    typed = answer;
  }
  if (typed == wanted) return true;
  Services::messages().beep();
  Services::messages().show(QStringLiteral("密码错误！"));
  return false;
}

QByteArray PttPicture::encode(const QImage& picture, std::optional<qint32> password) {
  QByteArray text;
  emitText(picture, password, [&](const QByteArray& chunk) { text.append(chunk); });
  return text;
}

void PttPicture::WritePttPicture(const QImage& picture, std::optional<qint32> password,
                                 const QString& path, QString* why) {
  AlbumPath::checkChosenWrite(path);
  AtomicFile file(path);
  const auto failed = [&](const QString& message) {
    if (why) *why = file.errorString();
    return Error(withReason(message, file.errorString()));
  };
  if (!file.open()) {
    if (why) *why = file.errorString();
    throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
  }
  const QString unableToWrite = QStringLiteral("Unable to write to %1").arg(path);
  emitText(picture, password, [&](const QByteArray& chunk) {
    if (!file.write(chunk)) throw failed(unableToWrite);
  });
  if (!file.commit()) throw failed(unableToWrite);
}
