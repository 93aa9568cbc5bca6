/*
 * Tries the path with AlbumFile::open() and turns the errno of a failure into words, with its own
 * wording for two codes.
 */
#include "platform/readable_file.h"

#include <cerrno>

#include "platform/system_reason.h"

namespace ReadableFile {

QString whyNot(const QString& path, AlbumFile::Place place) {
  if (AlbumFile::open(path, place)) return QString();
  // Copied at once, before another call can change errno.
  const int error = errno;
  return error == ENOENT ? QString() : reason(error);
}

QString reason(int error) {
  switch (error) {
    case EXDEV: return QStringLiteral("Outside the album folder");
    case EINVAL: return QStringLiteral("Not a regular file");
    default: return systemReason(error);
  }
}

}  // namespace ReadableFile
