#include "designer/whole_file_copy.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>

#include "album_files/album_file.h"
#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/read_only_album.h"
#include "album_files/readable_file.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/system_reason.h"

namespace {
constexpr qint64 ChunkSize = 64 * 1024;

[[noreturn]] void cannotCreate(const QString& target, const QString& why) {
  // An album that cannot be changed where it is: said once, in our words.
  if (QString said; ReadOnlyAlbum::refusal(target, said)) throw Error(said);
  throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(target, why));
}

}  // namespace

namespace {

// The target side of a copy: made beside `target` (which must not be
// read-only) and renamed over it once `size` bytes came from `next` (which
// gives the next piece of at most its argument's bytes, empty with `why` set
// when the source ends early).
bool copyInto(const QString& target, WholeFileCopy::Refused refused, qint64 size,
              const std::function<QByteArray(qint64 most, QString& why)>& next) {
  // Looked at where the copy goes (beneath the album folder for an album
  // file): a read-only target refuses the copy (as the read-only attribute
  // does, even for the administrator), although the rename could replace it.
  AtomicFile out(target);
  const bool made = out.open();
  const mode_t old = out.targetMode();
  if (out.targetRefused() || (old && (!S_ISREG(old) || !(old & S_IWUSR)))) {
    out.cancel();
    cannotCreate(target, QStringLiteral("Access is denied"));
  }
  if (!made) cannotCreate(target, out.errorString());

  qint64 copied = 0;
  QByteArray chunk;
  QString why;
  bool targetRefused = false;
  while (copied < size) {
    chunk = next(qMin(ChunkSize, size - copied), why);
    if (chunk.isEmpty()) break;
    if (!out.write(chunk)) {
      why = out.errorString();
      targetRefused = true;
      break;
    }
    copied += chunk.size();
  }
  bool complete = copied == size;
  if (complete && !out.commit()) {
    complete = false;
    targetRefused = true;
  }
  if (!complete) {
    if (why.isEmpty()) why = out.errorString();
    out.cancel();
    if (targetRefused && refused == WholeFileCopy::Refused::Stop) throw Error(WholeFileCopy::shortCopyMessage(why));
    Services::messages().show(WholeFileCopy::shortCopyMessage(why));
  }
  return complete;
}

void checkTarget(const QString& target, WholeFileCopy::Place place) {
  // Where the copy goes first: an album folder that is gone says so, not
  // that its file cannot be read.
  if (place == WholeFileCopy::Place::Album)
    AlbumPath::checkWriteInside(target);
  else
    AlbumPath::checkChosenWrite(target);
}

}  // namespace

bool WholeFileCopy::copy(const QString& source, const QString& target, Place place, Refused refused, Place from) {
  checkTarget(target, place);
  struct stat st;
  const std::unique_ptr<QFile> opened =
      AlbumFile::open(source, from == Place::Album ? AlbumFile::Place::Album : AlbumFile::Place::Chosen, &st);
  if (!opened)
    throw Error(cannotReadMessage(source, ReadableFile::reason(errno)));
  QFile& in = *opened;
  return copyInto(target, refused, st.st_size, [&](qint64 most, QString& why) {
    QByteArray chunk = in.read(most);
    if (chunk.isEmpty()) why = systemReason(in);
    return chunk;
  });
}

bool WholeFileCopy::write(const QByteArray& bytes, const QString& target, Place place, Refused refused) {
  checkTarget(target, place);
  qint64 at = 0;
  return copyInto(target, refused, bytes.size(), [&](qint64 most, QString&) {
    const QByteArray chunk = bytes.mid(at, most);
    at += chunk.size();
    return chunk;
  });
}
