/*
 * Opens regular files for reading and returns a QFile that owns the descriptor, or null with the
 * reason in errno. A path is opened either by name or relative to a BeneathFolder, and both routes
 * end in regularFile(), which checks what was opened.
 */
#include "platform/album_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/album_path.h"
#include "platform/beneath_folder.h"

namespace AlbumFile {

namespace {

int openByName(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  int fd;
  // O_NONBLOCK keeps a FIFO without a writer from blocking here, before regularFile() can refuse
  // it.
  do fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int openUnder(const BeneathFolder& folder, const QString& path) {
  const std::optional<QByteArray> relative = folder.below(path);
  if (!relative) {
    // EXDEV marks a path that has no relative form below the folder.
    errno = EXDEV;
    return -1;
  }
  return folder.open(*relative, O_RDONLY | O_NONBLOCK);
}

// The regular file behind the descriptor `fd` (taken over), or null with errno.
std::unique_ptr<QFile> regularFile(int fd, struct stat* status) {
  if (fd < 0) return nullptr;
  struct stat st;
  int error = 0;
  // Checking the descriptor, not the path, ensures the file tested is the file read. A directory
  // gives EISDIR, a FIFO EINVAL.
  if (::fstat(fd, &st) != 0) error = errno;
  else if (!S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  std::unique_ptr<QFile> file;
  if (!error) {
    file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
      file.reset();
      error = EBADF;
    }
  }
  if (error) {
    ::close(fd);
    // Set after close(), which may change errno.
    errno = error;
    return nullptr;
  }
  if (status) *status = st;
  return file;
}

}  // namespace

std::unique_ptr<QFile> open(const QString& path, Place place, struct stat* status) {
  if (path.isEmpty()) {
    errno = ENOENT;
    return nullptr;
  }
  // Without an album root, the path is opened by name.
  if (place == Place::Album)
    if (const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot())
      return regularFile(openUnder(*root, path), status);
  return regularFile(openByName(path), status);
}

std::unique_ptr<QFile> openBeneath(const BeneathFolder& folder, const QString& path, struct stat* status) {
  if (path.isEmpty()) {
    errno = ENOENT;
    return nullptr;
  }
  return regularFile(openUnder(folder, path), status);
}

// Valid only while the file stays open.
QString nameOfOpened(const QFile& file) { return QStringLiteral("/proc/self/fd/%1").arg(file.handle()); }

}  // namespace AlbumFile
