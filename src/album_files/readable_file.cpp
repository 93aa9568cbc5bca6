/*
 * Tries AlbumFile::open() and turns the errno it leaves into words; an empty string means there is
 * nothing to report.
 */
#include "album_files/readable_file.h"

#include <cerrno>

#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "platform/system_reason.h"

namespace ReadableFile {

QString whyNot(const QString& path, AlbumFile::Place place) {
  if (AlbumFile::open(path, place)) return QString();
  // Copied at once, because later calls may overwrite errno.
  const int error = errno;
  return error == ENOENT ? QString() : reason(error);
}

QString whyNotInside(const QString& path) {
  const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot();
  // A path outside a known album folder is answered before any open; with no root known, only an
  // empty path is.
  if (path.isEmpty() || (root && !root->below(path))) return QString();
  if (AlbumFile::open(path)) return QString();
  const int error = errno;
  if (error == ENOENT || error == ENOTDIR || error == EISDIR || error == ENAMETOOLONG) return QString();
  return reason(error);
}

QString reason(int error) {
  switch (error) {
    case EXDEV: return QStringLiteral("链接使用绝对路径或指向相册文件夹之外");
    case EINVAL: return QStringLiteral("不是普通文件");
    default: return systemReason(error);
  }
}

}  // namespace ReadableFile
