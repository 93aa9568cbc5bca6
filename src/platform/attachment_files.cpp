// The real attachment service: our object format, and extraction for opening.
#include "platform/attachment_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>

#include "platform/album_path.h"
#include "platform/atomic_file.h"
#include "platform/compound_object.h"
#include "platform/error.h"
#include "platform/services.h"

namespace {

constexpr quint32 kSignature = 0x434F4442;  // "BDOC"
constexpr char kOurMagic[] = "TSLYATT1";
constexpr int kHeaderSize = 12;
constexpr int kOurHeadSize = 16;  // magic, name length, data length
constexpr quint32 kMaxNameLength = 1024;
constexpr qint64 kMaxObject = 0x7FFFFFFF;  // N is a signed 32-bit field
// The pieces a file is copied in.
constexpr qint64 kPieceBytes = 256 * 1024;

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

bool Reader::copyTo(QIODevice& out) {
  if (compound_) return compound_->copyTo(out);
  if (!file_.seek(start_)) invalidStream();
  return copyPieces(
      file_, size_, [&](QByteArrayView piece) { return out.write(piece.data(), piece.size()) == piece.size(); },
      QStringLiteral("Invalid stream format"));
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
    const QString root = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/attachments";
    if (!QDir().mkpath(root)) throw Error(QStringLiteral("Cannot create folder %1").arg(root));
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTemporaryDir folder(root + "/XXXXXX");
    if (!folder.isValid()) throw Error(QStringLiteral("Cannot create folder %1").arg(root));
    const QString target = folder.path() + '/' + cleanName(object.fileName());
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !object.copyTo(out) || !out.flush())
      throw Error(QStringLiteral("Unable to write to %1").arg(target));
    out.close();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    folder.setAutoRemove(false);  // handed to the desktop: it stays
    Services::shell().openFile(target);
  }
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
