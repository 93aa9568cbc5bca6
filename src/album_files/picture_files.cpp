#include "album_files/picture_files.h"

#include <unistd.h>

#include <QFile>
#include <atomic>
#include <cerrno>
#include <memory>

#include "album_files/readable_file.h"
#include "platform/error.h"
#include "platform/system_reason.h"

namespace {

std::atomic<PictureReadFaults> g_readFaults{nullptr};

// How many times a read that came short or met a change is made again.
constexpr int kReadAttempts = 3;

// What one pass over the file gave: the bytes up to its end, or the errno of
// the read that failed.
struct Pass {
  QByteArray bytes;
  int error = 0;
  bool grew = false;  // more bytes than the size it had when the pass began
};

// Reads `size` bytes from the start of `fd`, and one more to see whether the
// file ends there; a read interrupted by a signal is made again.
Pass readPass(int fd, qint64 size, const PictureReadFault& fault) {
  Pass pass;
  pass.bytes = QByteArray(qsizetype(size), Qt::Uninitialized);
  qint64 got = 0;
  for (;;) {
    if (fault.after >= 0 && got >= fault.after) {
      pass.error = fault.error;  // without one, the read is cut short here
      break;
    }
    // The byte after the file's size tells whether the file grew.
    char more;
    char* into = got < size ? pass.bytes.data() + got : &more;
    qint64 want = got < size ? size - got : 1;
    if (fault.after >= 0) want = std::min(want, fault.after - got);
    const ssize_t n = ::pread(fd, into, size_t(want), off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      pass.error = errno;
      break;
    }
    if (n == 0) break;  // the file ends here
    if (got >= size) {
      pass.grew = true;
      break;
    }
    got += n;
  }
  pass.bytes.truncate(qsizetype(got));
  return pass;
}

}  // namespace

FileStamp FileStamp::of(const struct stat& st) {
  return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
          qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)};
}

void setPictureReadFault(PictureReadFaults faults) { g_readFaults.store(faults); }

QByteArray readPictureFile(const QString& path, AlbumFile::Place place, FileStamp* stamp) {
  const auto cannotOpen = [&](const QString& reason) { return Error(cannotReadMessage(path, reason)); };
  struct stat status;
  const std::unique_ptr<QFile> file = AlbumFile::open(path, place, &status);
  if (!file) throw cannotOpen(ReadableFile::reason(errno));
  const int fd = file->handle();
  // Each pass reads the file from its start; its contents are the file's when
  // the file ended at the size it had and stood still meanwhile.
  bool changed = false;
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    if (attempt > 0 && ::fstat(fd, &status) != 0) throw cannotOpen(systemReason(errno));
    const FileStamp before = FileStamp::of(status);
    if (before.size > kPictureFileLimit) throw Error(pictureTooLargeMessage(QSize()));
    PictureReadFault fault;
    if (const PictureReadFaults faults = g_readFaults.load()) fault = faults(path);
    Pass pass = readPass(fd, std::max<qint64>(before.size, 0), fault);
    if (pass.error) throw cannotOpen(systemReason(pass.error));
    if (::fstat(fd, &status) != 0) throw cannotOpen(systemReason(errno));
    const FileStamp after = FileStamp::of(status);
    changed = after != before || pass.grew;
    if (!changed && pass.bytes.size() == before.size) {
      if (stamp) *stamp = after;
      return pass.bytes;
    }
  }
  throw cannotOpen(systemReason(changed ? EAGAIN : EIO));
}

FileStamp pictureFileStamp(const QString& path) {
  struct stat status;
  return AlbumFile::open(path, AlbumFile::Place::Album, &status) ? FileStamp::of(status) : FileStamp();
}

Picture loadPicture(const QString& path, QSize shownSize, AlbumFile::Place place) {
  pictureKindForPath(path);  // the extension decides before the file is read
  return decodePicture(readPictureFile(path, place), pictureExtension(path), shownSize);
}

QImage loadBitmap(const QString& path, AlbumFile::Place place) { return decodeBitmap(readPictureFile(path, place)); }
