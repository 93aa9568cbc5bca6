// The real attachment service: our object format, and extraction for opening.
#include "platform/attachment_files.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <functional>

#include "platform/album_path.h"
#include "platform/atomic_file.h"
#include "platform/attachment_cache.h"
#include "platform/compound_object.h"
#include "platform/copy_progress.h"
#include "platform/desktop_services.h"
#include "platform/error.h"
#include "platform/linked_file_kind.h"
#include "platform/services.h"
#include "platform/system_reason.h"

namespace {

constexpr quint32 kSignature = 0x434F4442;  // "BDOC"
constexpr char kOurMagic[] = "TSLYATT1";
constexpr int kHeaderSize = 12;
constexpr int kOurHeadSize = 16;  // magic, name length, data length
constexpr quint32 kMaxNameLength = 1024;
constexpr qint64 kMaxObject = 0x7FFFFFFF;  // N is a signed 32-bit field
// The pieces a file is copied in.
constexpr qint64 kPieceBytes = 256 * 1024;
// An attached file up to this size is copied out at once (milliseconds from
// a local disk); a larger one on a worker, behind a progress window.
constexpr qint64 kCopyAtOnceBytes = 16 * 1024 * 1024;

[[noreturn]] void invalidStream() { throw Error("Invalid stream format"); }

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
  if (bytes.size() != n) invalidStream();
  return bytes;
}

// Copies `size` bytes of `in` from where it is into `sink`, in pieces.
// Throws Error(`shortRead`) when `in` ends early; false when the sink failed.
bool copyPieces(QIODevice& in, qint64 size, const std::function<bool(QByteArrayView)>& sink, const QString& shortRead) {
  QByteArray piece(qsizetype(std::min(size, kPieceBytes)), Qt::Uninitialized);
  for (qint64 left = size; left > 0;) {
    const qint64 got = in.read(piece.data(), std::min<qint64>(left, piece.size()));
    if (got <= 0) throw Error(shortRead);
    if (!sink(QByteArrayView(piece.constData(), got))) return false;
    left -= got;
  }
  return true;
}

// A file name safe to create: base name only, no separators or control
// characters, no leading dot.
QString cleanName(const QString& name) {
  QString base = name;
  const qsizetype cut = std::max(base.lastIndexOf('/'), base.lastIndexOf('\\'));
  if (cut >= 0) base = base.mid(cut + 1);
  QString out;
  for (QChar c : base)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c != ':') out += c;
  while (out.startsWith('.')) out.remove(0, 1);
  out = out.trimmed();
  return out.isEmpty() ? QStringLiteral("attachment.bin") : out;
}

QByteArray storedName(const QString& fileName) { return cleanName(fileName).toUtf8().left(kMaxNameLength); }

}  // namespace

namespace AttachmentFormat {

bool fits(qint64 bytes, const QString& fileName) {
  return bytes <= kMaxObject - kOurHeadSize - storedName(fileName).size();
}

bool write(const Attachment& a, const std::function<bool(QByteArrayView)>& sink) {
  const QByteArray name = storedName(a.fileName);
  const std::unique_ptr<QFile> in = AlbumFile::open(a.source, AlbumFile::Place::Chosen);
  if (!in) throw Error(QStringLiteral("Cannot open file \"%1\".").arg(a.source));
  const qint64 size = in->size();
  if (!fits(size, a.fileName)) throw Error(QStringLiteral("文件太大，不能作为附件！"));
  QByteArray head;
  appendU32(head, kSignature);
  appendU32(head, a.drawAspect);
  appendU32(head, quint32(kOurHeadSize + name.size() + size));
  head.append(kOurMagic, 8);
  appendU32(head, quint32(name.size()));
  head += name;
  appendU32(head, quint32(size));
  if (!sink(head)) return false;
  const QString changed = QStringLiteral("Cannot read file \"%1\".").arg(a.source);
  if (!copyPieces(*in, size, sink, changed)) return false;
  if (!in->atEnd()) throw Error(changed);  // grown since its size was taken
  return true;
}

Reader::Reader(QFile& file, const QString& stem) : file_(file) {
  // The header says how much there is before anything else is read.
  const QByteArray header = file.read(kHeaderSize);
  if (header.size() < kHeaderSize || readU32(header, 0) != kSignature) invalidStream();
  drawAspect_ = readU32(header, 4);
  const qint64 n = readU32(header, 8);
  if (n > kMaxObject || n > file.size() - kHeaderSize) invalidStream();
  const QByteArray start = file.peek(std::min<qint64>(n, kOurHeadSize));
  if (start.size() == kOurHeadSize && start.startsWith(kOurMagic)) {
    const quint32 nameLength = readU32(start, 8);
    if (nameLength < 1 || nameLength > kMaxNameLength || kOurHeadSize + qint64(nameLength) > n) invalidStream();
    file.skip(12);
    fileName_ = QString::fromUtf8(readExactly(file, nameLength));
    const quint32 dataLength = readU32(readExactly(file, 4), 0);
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

Reader::~Reader() = default;

QByteArray Reader::head(qint64 n) {
  if (compound_) return compound_->head(n);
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

namespace {

class DesktopAttachments : public AttachmentService {
 public:
  void write(const QString& path, const Attachment& a) override {
    AlbumPath::checkChosenWrite(path);
    AtomicFile file(path);
    const auto unableToWrite = [&] { return Error(QStringLiteral("Unable to write to %1").arg(path)); };
    if (!file.open()) throw unableToWrite();
    if (!AttachmentFormat::write(a, [&](QByteArrayView bytes) { return file.write(bytes); }) || !file.commit())
      throw unableToWrite();
  }

  void open(const QString& path, AlbumFile::Place place) override {
    const std::unique_ptr<QFile> file = AlbumFile::open(path, place);
    if (!file) throw Error(QStringLiteral("Cannot open file \"%1\".").arg(path));
    AttachmentFormat::Reader object(*file, QFileInfo(path).completeBaseName());
    hand({object.fileName(), object.size(), object.head(LinkedFileKind::kHeadBytes),
          [&](const Sink& sink) { return object.copyTo(sink); }});
  }

  void openHeld(const Attachment& held) override {
    const std::unique_ptr<QFile> file = AlbumFile::open(held.source, AlbumFile::Place::Chosen);
    if (!file) throw Error(QStringLiteral("Cannot open file \"%1\".").arg(held.source));
    const qint64 size = file->size();
    const QString changed = QStringLiteral("Cannot read file \"%1\".").arg(held.source);
    hand({held.fileName, size, file->peek(LinkedFileKind::kHeadBytes),
          [&](const Sink& sink) { return file->seek(0) && copyPieces(*file, size, sink, changed); }});
  }

 private:
  using Sink = std::function<bool(QByteArrayView)>;
  // One attached file to hand over: its name, its size, its first bytes and
  // the copy of all its bytes into a sink.
  struct Payload {
    QString name;
    qint64 size = 0;
    QByteArray head;
    std::function<bool(const Sink&)> copy;
  };

  static void hand(const Payload& payload) {
    const QString name = cleanName(payload.name);
    const qint64 room = AttachmentCache::room();
    if (payload.size > room) throw Error(noRoom(name, payload.size, room));
    const bool asks = !LinkedFileKind::opensWithoutAsking(name, payload.head);
    const std::unique_ptr<QTemporaryDir> folder = AttachmentCache::newFolder();  // removed unless opened
    const QString target = folder->path() + QLatin1Char('/') + name;
    if (asks && !Desktop::askToRun(target)) return;
    if (!unpack(payload, target)) return;
    ShellService& shell = Services::shell();
    if (asks ? shell.openAgreedFile(target) : shell.openFile(target)) folder->setAutoRemove(false);
  }

  static QString noRoom(const QString& name, qint64 needed, qint64 room) {
    constexpr qint64 MB = 1024 * 1024;
    return QStringLiteral("无法打开附件“%1”。磁盘空间不足：需要 %2 MB，可用 %3 MB。")
        .arg(name)
        .arg((needed + MB - 1) / MB)
        .arg(room / MB);
  }

  // Copies the attached file into the new file `target`: at once when it is
  // small, else behind a progress window. False when the person cancelled;
  // raises Error when it cannot be read or written.
  static bool unpack(const Payload& payload, const QString& target) {
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      throw Error(withReason(QStringLiteral("Unable to write to %1").arg(target), systemReason(out)));
    const auto unableToWrite = [&] {
      return Error(withReason(QStringLiteral("Unable to write to %1").arg(target),
                              writeFailure(out, target, payload.size)));
    };
    if (payload.size <= kCopyAtOnceBytes) {
      const bool written = payload.copy([&](QByteArrayView piece) {
        return out.write(piece.data(), piece.size()) == piece.size();
      });
      if (!written || !out.flush()) throw unableToWrite();
      return true;
    }
    const QString shown = QFontMetrics(QGuiApplication::font()).elidedText(name(target), Qt::ElideMiddle, 320);
    const auto outcome = CopyProgress::run(
        QStringLiteral("正在取出附件“%1”……").arg(shown), payload.size,
        [&](const std::atomic<bool>& stop, std::atomic<qint64>& done) {
          return payload.copy([&](QByteArrayView piece) {
                   if (stop.load(std::memory_order_relaxed) ||
                       out.write(piece.data(), piece.size()) != piece.size())
                     return false;
                   done += piece.size();
                   return true;
                 }) &&
                 out.flush();
        });
    if (outcome == CopyProgress::Outcome::Failed) throw unableToWrite();
    return outcome == CopyProgress::Outcome::Done;
  }

  static QString name(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }
};

std::unique_ptr<AttachmentService>& slot() {
  static std::unique_ptr<AttachmentService> s;
  return s;
}

}  // namespace

namespace Services {
AttachmentService& attachments() {
  if (!slot()) slot() = std::make_unique<DesktopAttachments>();
  return *slot();
}
void setAttachments(std::unique_ptr<AttachmentService> s) { slot() = std::move(s); }
}  // namespace Services
