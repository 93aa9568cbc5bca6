/*
 * Opens files for reading in one chain: a path becomes a descriptor, fstat checks it, and a
 * regular file is wrapped in a QFile. An album path is opened beneath the album folder's
 * descriptor when that folder is known, otherwise by name. A step that fails returns -1 or null
 * with the reason in errno, which the steps after it pass on.
 */
#include "album_files/album_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "album_files/whole_read.h"

namespace AlbumFile {

namespace {

int openByName(const QByteArray& native) {
  int fd;
  // A signal can interrupt open() with EINTR, so that one failure is tried again; others return
  // with errno set.
  do fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int openByName(const QString& path) { return openByName(QFile::encodeName(path)); }

int openRelative(const BeneathFolder& folder, const QByteArray& relative) {
  // Empty means below() found no place for the path under the folder, so it fails as EXDEV without
  // an open.
  if (relative.isEmpty()) {
    errno = EXDEV;
    return -1;
  }
  return folder.open(relative, O_RDONLY | O_NONBLOCK);
}

int openUnder(const BeneathFolder& folder, const QString& path) {
  return openRelative(folder, folder.below(path).value_or(QByteArray()));
}

// `fd` (taken over) when it is a regular file, else -1 with errno.
int regularDescriptor(int fd, struct stat& st) {
  if (fd < 0) return -1;
  int error = 0;
  if (::fstat(fd, &st) != 0) error = errno;
  else if (!S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (!error) return fd;
  ::close(fd);
  // Set after close(), which may change errno itself: a folder must still report EISDIR here.
  errno = error;
  return -1;
}

int descriptorOf(const QString& path, Place place, struct stat& st) {
  if (path.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  if (place == Place::Album)
    if (const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot())
      return regularDescriptor(openUnder(*root, path), st);
  return regularDescriptor(openByName(path), st);
}

// The regular file behind the descriptor `fd` (taken over), or null with errno.
std::unique_ptr<QFile> fileOf(int fd, const struct stat& st, struct stat* status) {
  if (fd < 0) return nullptr;
  auto file = std::make_unique<QFile>();
  // On success the QFile owns the descriptor and closes it; on failure it is still ours to close.
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    file.reset();
    ::close(fd);
    errno = EBADF;
    return nullptr;
  }
  if (status) *status = st;
  return file;
}

}  // namespace

std::unique_ptr<QFile> open(const QString& path, Place place, struct stat* status) {
  WholeRead::beforeOpen(path);
  struct stat st;
  const int fd = descriptorOf(path, place, st);
  return fileOf(fd, st, status);
}

Opener::Opener(const QString& path, Place place) : path_(path), native_(QFile::encodeName(path)), place_(place) {}

Opener::~Opener() = default;

int Opener::open(struct stat& status) {
  WholeRead::beforeOpen(path_);
  if (path_.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  if (place_ == Place::Album)
    if (std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot()) {
      // Holding root_ keeps the old folder's object alive, so a new one cannot take its address
      // and pass for it.
      if (root != root_) {
        relative_ = root->below(path_).value_or(QByteArray());
        root_ = std::move(root);
      }
      return regularDescriptor(openRelative(*root_, relative_), status);
    }
  return regularDescriptor(openByName(native_), status);
}

std::unique_ptr<QFile> openBeneath(const BeneathFolder& folder, const QString& path, struct stat* status) {
  if (path.isEmpty()) {
    errno = ENOENT;
    return nullptr;
  }
  struct stat st;
  const int fd = regularDescriptor(openUnder(folder, path), st);
  return fileOf(fd, st, status);
}

}  // namespace AlbumFile
