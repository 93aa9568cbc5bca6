/*
 * Tests the opened album folder itself and keeps one flag for the whole run, shared by
 * sayIfReadOnly() and refusal(): whichever speaks first uses up the one message.
 */
#include "album_files/read_only_album.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <atomic>
#include <cerrno>

#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "platform/services.h"

namespace ReadOnlyAlbum {

namespace {
std::atomic<bool> t_said{false};
}  // namespace

bool isReadOnly() {
  const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot();
  if (!root || !root->isOpen()) return false;
  const int fd = root->openFolder(QByteArray(), O_RDONLY);
  if (fd < 0) return false;
  struct statvfs fs;
  bool readOnly = ::fstatvfs(fd, &fs) == 0 && (fs.f_flag & ST_RDONLY);
  // Adding a file to a folder takes both write and search permission, so both are asked for.
  // Another errno, such as EIO, does not count as read-only.
  if (!readOnly && ::faccessat(fd, ".", W_OK | X_OK, 0) != 0)
    readOnly = errno == EROFS || errno == EACCES || errno == EPERM;
  ::close(fd);
  return readOnly;
}

QString text() {
  return QStringLiteral("相册文件夹“%1”是只读的，不能在这里修改相册，所做的修改都不会保存。要设计这本相册，请先把它复制到可以写入的文件夹。")
      .arg(QDir::toNativeSeparators(AlbumPath::albumFolder()));
}

void sayIfReadOnly() {
  if (t_said.load() || !isReadOnly()) return;
  t_said = true;
  Services::messages().show(text());
}

bool refusal(const QString& file, QString& message) {
  const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot();
  if (!root || !root->below(file) || !isReadOnly()) return false;
  // exchange() reads and sets the flag in one step, so two refusals at once cannot both get the
  // text.
  message = t_said.exchange(true) ? QString() : text();
  return true;
}

}  // namespace ReadOnlyAlbum
