// Our object format: the writer and the reader (the service that hands an
// attached file to the desktop is album_files/attachment_service.cpp).
#include "album_files/attachment_files.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <functional>

#include "album_files/readable_file.h"
#include "platform/compound_object.h"
#include "platform/error.h"
#include "platform/system_reason.h"

namespace {

constexpr quint32 kSignature = 0x434F4442;  // "BDOC"
constexpr char kOurMagic[] = "TSLYATT1";
// Three 32-bit fields. The N in the last of them counts only what follows the header, so every
// check against the file size subtracts these 12 bytes first.
constexpr int kHeaderSize = 12;
// 8 + 4 + 4 bytes. They are not contiguous on disk: the name lies between its own length and the
// data length.
constexpr int kOurHeadSize = 16;  // magic, name length, data length
constexpr quint32 kMaxNameLength = 1024;
constexpr qint64 kMaxObject = 0x7FFFFFFF;  // N is a signed 32-bit field
// The pieces a file is copied in.
constexpr qint64 kPieceBytes = 256 * 1024;

[[noreturn]] void invalidStream() { throw Error("Invalid stream format"); }

// Checks no bounds: the caller must already hold four bytes from `at`.
quint32 readU32(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

void appendU32(QByteArray& out, quint32 value) {
  uchar b[4];
  qToLittleEndian(value, b);
  out.append(reinterpret_cast<const char*>(b), 4);
}

// Exactly `n` bytes of `file` from where it is; refused as damaged when it
// has fewer.
QByteArray readExactly(QFile& file, qint64 n) {
  const QByteArray bytes = file.read(n);
  // A read that failed is said as such, never taken for a damaged object.
  if (bytes.size() != n && file.error() == QFileDevice::ReadError)
    throw Error(withReason(QStringLiteral("Cannot read file"), systemReason(file)));
  // Fewer bytes without a read error means the file ended early.
  if (bytes.size() != n) invalidStream();
  return bytes;
}

// The limit counts UTF-8 bytes, not characters. The result is never empty, as cleanName falls back
// to a fixed name, so it meets the reader's minimum length of 1.
QByteArray storedName(const QString& fileName) {
  return AttachmentFormat::cleanName(fileName).toUtf8().left(kMaxNameLength);
}

}  // namespace

namespace AttachmentFormat {

bool copyPieces(QIODevice& in, qint64 size, const std::function<bool(QByteArrayView)>& sink,
                const QString& shortRead) {
  // The buffer is never larger than the data: 600 KiB goes out as 256, 256 and 88 KiB, and a size
  // of 0 never calls the sink.
  QByteArray piece(qsizetype(std::min(size, kPieceBytes)), Qt::Uninitialized);
  for (qint64 left = size; left > 0;) {
    const qint64 got = in.read(piece.data(), std::min<qint64>(left, piece.size()));
    if (got < 0) throw Error(withReason(shortRead, in.errorString()));
    if (got == 0) throw Error(shortRead);
    // The view points into the buffer that the next round overwrites, so the sink must use the
    // bytes before it returns.
    if (!sink(QByteArrayView(piece.constData(), got))) return false;
    left -= got;
  }
  return true;
}

QString cleanName(const QString& name) {
  QString base = name;
  // Both separators count on every platform: "C:\docs\a.txt" becomes "a.txt". With neither present
  // the cut is -1 and the whole name stays.
  const qsizetype cut = std::max(base.lastIndexOf('/'), base.lastIndexOf('\\'));
  if (cut >= 0) base = base.mid(cut + 1);
  QString out;
  for (QChar c : base)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c != ':') out += c;
  while (out.startsWith('.')) out.remove(0, 1);
  out = out.trimmed();
  // Names such as ".." or "dir/" have nothing left by now.
  return out.isEmpty() ? QStringLiteral("attachment.bin") : out;
}

bool fits(qint64 bytes, const QString& fileName) {
  // The overhead is taken from the limit rather than added to `bytes`, so a huge size cannot
  // overflow. A 5-byte name leaves room for 2147483626 bytes.
  return bytes <= kMaxObject - kOurHeadSize - storedName(fileName).size();
}

bool write(const Attachment& a, const std::function<bool(QByteArrayView)>& sink) {
  const QByteArray name = storedName(a.fileName);
  const std::unique_ptr<QFile> in = AlbumFile::open(a.source, AlbumFile::Place::Chosen);
  if (!in) throw Error(cannotReadMessage(a.source, ReadableFile::reason(errno)));
  // Taken once: both length fields are written from it before any data, so exactly this many bytes
  // must follow.
  const qint64 size = in->size();
  if (!fits(size, a.fileName)) throw Error(QStringLiteral("文件太大，不能作为附件！"));
  QByteArray head;
  appendU32(head, kSignature);
  appendU32(head, a.drawAspect);
  // For "a.txt" with 100 bytes, N is 16 + 5 + 100 = 121. The fits check above keeps the sum within
  // the field.
  appendU32(head, quint32(kOurHeadSize + name.size() + size));
  head.append(kOurMagic, 8);
  appendU32(head, quint32(name.size()));
  head += name;
  appendU32(head, quint32(size));
  if (!sink(head)) return false;
  const QString changed = cannotReadMessage(a.source, QString());
  if (!copyPieces(*in, size, sink, changed)) return false;
  if (!in->atEnd()) throw Error(changed);  // grown since its size was taken
  return true;
}

Reader::Reader(QFile& file, const QString& stem) : file_(file) {
  // The header says how much there is before anything else is read.
  const QByteArray header = readExactly(file, kHeaderSize);
  if (header.size() < kHeaderSize || readU32(header, 0) != kSignature) invalidStream();
  drawAspect_ = readU32(header, 4);
  // Widened from unsigned, so a claim of 0xFFFFFFFF is a large number that the next check refuses,
  // not -1.
  const qint64 n = readU32(header, 8);
  if (n > kMaxObject || n > file.size() - kHeaderSize) invalidStream();
  // Peeking leaves the position just after the header, which the skip below counts from.
  const QByteArray start = file.peek(std::min<qint64>(n, kOurHeadSize));
  if (start.size() == kOurHeadSize && start.startsWith(kOurMagic)) {
    const quint32 nameLength = readU32(start, 8);
    if (nameLength < 1 || nameLength > kMaxNameLength || kOurHeadSize + qint64(nameLength) > n) invalidStream();
    // Past the magic and the name length, to the name itself.
    file.skip(12);
    fileName_ = QString::fromUtf8(readExactly(file, nameLength));
    const quint32 dataLength = readU32(readExactly(file, 4), 0);
    // The parts must add up to N exactly; the sum is 64-bit, so a large data length cannot wrap
    // round to a match.
    if (kOurHeadSize + qint64(nameLength) + dataLength != n) invalidStream();
    start_ = file.pos();
    size_ = dataLength;
    return;
  }
  if (CompoundObject::looksLikeCompoundFile(start)) {
    compound_ = std::make_unique<CompoundObject::Reader>(file, kHeaderSize, n, stem);
    fileName_ = compound_->fileName();
    size_ = compound_->size();
    return;
  }
  invalidStream();
}

// Defined here, where CompoundObject::Reader is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
Reader::~Reader() = default;

QByteArray Reader::head(qint64 n) {
  if (compound_) return compound_->head(n);
  // Seeks on each call, so head and copyTo can be called in any order and repeatedly.
  if (!file_.seek(start_)) invalidStream();
  return readExactly(file_, std::clamp<qint64>(n, 0, size_));
}

bool Reader::copyTo(const std::function<bool(QByteArrayView)>& sink) {
  if (compound_) return compound_->copyTo(sink);
  if (!file_.seek(start_)) invalidStream();
  return copyPieces(file_, size_, sink, QStringLiteral("Invalid stream format"));
}

bool Reader::copyTo(QIODevice& out) {
  return copyTo([&](QByteArrayView piece) { return out.write(piece.data(), piece.size()) == piece.size(); });
}

}  // namespace AttachmentFormat
