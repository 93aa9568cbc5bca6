#include "platform/album_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/album_path.h"

namespace AlbumFile {

namespace {

// Whether the open file `opened`, opened as `path`, is the file found at the
// real place of `path` inside the album folder.
bool openedInside(const QString& path, const struct stat& opened) {
  if (AlbumPath::albumFolder().isEmpty()) return true;
  const QString real = AlbumPath::realPlaceInside(path);
  struct stat found;
  return !real.isEmpty() && ::stat(QFile::encodeName(real).constData(), &found) == 0 &&
         found.st_dev == opened.st_dev && found.st_ino == opened.st_ino;
}

}  // namespace

std::unique_ptr<QFile> open(const QString& path, Place place) {
  if (path.isEmpty()) return nullptr;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat opened;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
      (place == Place::Album && !openedInside(path, opened))) {
    ::close(fd);
    return nullptr;
  }
  auto file = std::make_unique<QFile>();
  if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return nullptr;
  }
  return file;
}

QString nameOfOpened(const QFile& file) { return QStringLiteral("/proc/self/fd/%1").arg(file.handle()); }

}  // namespace AlbumFile
