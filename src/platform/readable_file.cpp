#include "platform/readable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/system_reason.h"

namespace ReadableFile {

QString whyNot(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat st;
  if (::stat(native.constData(), &st) != 0) return errno == ENOENT ? QString() : systemReason(errno);
  if (S_ISDIR(st.st_mode)) return systemReason(EISDIR);
  if (!S_ISREG(st.st_mode)) return QStringLiteral("Not a regular file");
  // Non-blocking: should a FIFO have taken the file's place since the look.
  const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return systemReason(errno);
  ::close(fd);
  return QString();
}

}  // namespace ReadableFile
