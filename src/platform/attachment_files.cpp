// The real attachment service: our object format, and extraction for opening.
#include "platform/attachment_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/album_path.h"
#include "platform/atomic_file.h"
#include "platform/compound_object.h"
#include "platform/error.h"
#include "platform/services.h"

namespace {

constexpr quint32 kSignature = 0x434F4442;  // "BDOC"
constexpr char kOurMagic[] = "TSLYATT1";
constexpr int kHeaderSize = 12;
constexpr quint32 kMaxNameLength = 1024;
constexpr qint64 kMaxObject = 0x7FFFFFFF;  // N is a signed 32-bit field

[[noreturn]] void invalidStream() { throw Error("Invalid stream format"); }

quint32 readU32(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData() + at));
}

void appendU32(QByteArray& out, quint32 value) {
  uchar b[4];
  qToLittleEndian(value, b);
  out.append(reinterpret_cast<const char*>(b), 4);
}

// Our payload; false when the object is not ours.
bool readOurs(const QByteArray& object, Attachment& a) {
  if (object.size() < 16 || !object.startsWith(kOurMagic)) return false;
  const quint32 nameLength = readU32(object, 8);
  if (nameLength < 1 || nameLength > kMaxNameLength) invalidStream();
  if (quint64(object.size()) < 16ull + nameLength) invalidStream();
  const quint32 dataLength = readU32(object, 12 + nameLength);
  if (quint64(object.size()) != 16ull + nameLength + dataLength) invalidStream();
  a.fileName = QString::fromUtf8(object.mid(12, nameLength));
  a.data = object.mid(16 + nameLength, dataLength);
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

}  // namespace

namespace AttachmentFormat {
Attachment parse(const QByteArray& bytes, const QString& stem) {
  if (bytes.size() < kHeaderSize || readU32(bytes, 0) != kSignature) invalidStream();
  Attachment a;
  a.drawAspect = readU32(bytes, 4);
  const quint32 n = readU32(bytes, 8);
  if (quint64(bytes.size()) < quint64(kHeaderSize) + n) invalidStream();
  const QByteArray object = bytes.mid(kHeaderSize, n);
  if (readOurs(object, a)) return a;
  if (CompoundObject::looksLikeCompoundFile(object)) {
    CompoundObject::read(object, stem, a);
    return a;
  }
  invalidStream();
}

QByteArray encode(const Attachment& a) {
  const QByteArray name = cleanName(a.fileName).toUtf8().left(kMaxNameLength);
  if (a.data.size() > kMaxObject - 16 - name.size()) throw Error(QStringLiteral("文件太大，不能作为附件！"));
  QByteArray object(kOurMagic, 8);
  appendU32(object, quint32(name.size()));
  object += name;
  appendU32(object, quint32(a.data.size()));
  object += a.data;
  QByteArray bytes;
  appendU32(bytes, kSignature);
  appendU32(bytes, a.drawAspect);
  appendU32(bytes, quint32(object.size()));
  bytes += object;
  return bytes;
}
}  // namespace AttachmentFormat

namespace {

class DesktopAttachments : public AttachmentService {
 public:
  Attachment read(const QString& path) override {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("Cannot open file \"%1\".").arg(path));
    return AttachmentFormat::parse(file.readAll(), QFileInfo(path).completeBaseName());
  }

  void write(const QString& path, const Attachment& a) override {
    const QByteArray bytes = AttachmentFormat::encode(a);
    AlbumPath::checkChosenWrite(path);
    if (!AtomicFile::save(path, bytes)) throw Error(QStringLiteral("Unable to write to %1").arg(path));
  }

  void open(const QString& path) override {
    const Attachment a = read(path);
    const QString root = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/attachments";
    if (!QDir().mkpath(root)) throw Error(QStringLiteral("Cannot create folder %1").arg(root));
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTemporaryDir folder(root + "/XXXXXX");
    if (!folder.isValid()) throw Error(QStringLiteral("Cannot create folder %1").arg(root));
    folder.setAutoRemove(false);
    const QString target = folder.path() + '/' + cleanName(a.fileName);
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(a.data) != a.data.size())
      throw Error(QStringLiteral("Unable to write to %1").arg(target));
    out.close();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
