// The real attachment service: object files written atomically, and attached
// files handed to the desktop (album_files/attachment_files.h says in which
// order, and what is checked before anything is written).
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <atomic>
#include <cerrno>
#include <functional>

#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/attachment_cache.h"
#include "album_files/attachment_files.h"
#include "album_files/copy_progress.h"
#include "album_files/readable_file.h"
#include "platform/desktop_services.h"
#include "platform/error.h"
#include "platform/linked_file_kind.h"
#include "platform/services.h"
#include "platform/system_reason.h"

namespace {

// An attached file up to this size is copied out at once (milliseconds from
// a local disk); a larger one on a worker, behind a progress window.
constexpr qint64 kCopyAtOnceBytes = 16 * 1024 * 1024;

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
    if (!file) throw Error(cannotReadMessage(path, ReadableFile::reason(errno)));
    AttachmentFormat::Reader object(*file, QFileInfo(path).completeBaseName());
    hand({object.fileName(), object.size(), object.head(LinkedFileKind::kHeadBytes),
          [&](const Sink& sink) { return object.copyTo(sink); }});
  }

  void openHeld(const Attachment& held) override {
    const std::unique_ptr<QFile> file = AlbumFile::open(held.source, AlbumFile::Place::Chosen);
    if (!file) throw Error(cannotReadMessage(held.source, ReadableFile::reason(errno)));
    const qint64 size = file->size();
    const QString changed = cannotReadMessage(held.source, QString());
    hand({held.fileName, size, file->peek(LinkedFileKind::kHeadBytes),
          [&](const Sink& sink) { return file->seek(0) && AttachmentFormat::copyPieces(*file, size, sink, changed); }});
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
    const QString name = AttachmentFormat::cleanName(payload.name);
    const qint64 room = AttachmentCache::room();
    if (payload.size > room) throw Error(noRoom(name, payload.size, room));
    const bool asks = !LinkedFileKind::opensWithoutAsking(name, payload.head);
    const std::unique_ptr<AttachmentCache::Folder> folder = AttachmentCache::newFolder();  // removed unless opened
    const QString target = folder->filePath(name);
    if (asks && !Desktop::askToRun(target)) return;
    if (!unpack(payload, *folder, name)) return;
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
  static bool unpack(const Payload& payload, const AttachmentCache::Folder& folder, const QString& fileName) {
    const QString target = folder.filePath(fileName);
    const int fd = folder.createFile(fileName);
    if (fd < 0) throw Error(withReason(QStringLiteral("Unable to write to %1").arg(target), systemReason(errno)));
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      ::close(fd);
      throw Error(withReason(QStringLiteral("Unable to write to %1").arg(target), systemReason(out)));
    }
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
