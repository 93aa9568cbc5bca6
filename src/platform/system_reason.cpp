#include "platform/system_reason.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileDevice>

QString withReason(const QString& message, const QString& reason) {
  return reason.isEmpty() ? message : message + QStringLiteral(": ") + reason;
}

QString systemReason(int error) { return error ? qt_error_string(error) : QString(); }

QString systemReason(const QFileDevice& file) {
  return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

namespace {

// What stands in the way of a file of `size` bytes in a folder: `access`
// and `room` ask the folder whether it takes new files and its free room.
template <typename Access, typename Room>
QString whyNotWritableWith(qint64 size, const Access& access, const Room& room) {
  if (!access()) return systemReason(errno);
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur)
    return systemReason(EFBIG);
  struct statvfs fs;
  if (room(fs) && fs.f_frsize > 0) {
    const quint64 blocks = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
    if (blocks < (quint64(size) + fs.f_frsize - 1) / fs.f_frsize) return systemReason(ENOSPC);
  }
  return QString();
}

}  // namespace

QString whyNotWritable(const QString& path, qint64 size) {
  const QByteArray native = QFile::encodeName(path);
  const qsizetype slash = native.lastIndexOf('/');
  const QByteArray folder = slash > 0 ? native.first(slash) : QByteArray(slash == 0 ? "/" : ".");
  return whyNotWritableWith(
      size, [&] { return ::access(folder.constData(), W_OK | X_OK) == 0; },
      [&](struct statvfs& fs) { return ::statvfs(folder.constData(), &fs) == 0; });
}

QString whyNotWritableIn(int folder, qint64 size) {
  return whyNotWritableWith(
      size, [&] { return ::faccessat(folder, ".", W_OK | X_OK, 0) == 0; },
      [&](struct statvfs& fs) { return ::fstatvfs(folder, &fs) == 0; });
}

QString writeFailure(const QFileDevice& file, const QString& path, qint64 size) {
  const QString blocked = whyNotWritable(path, size);
  return blocked.isEmpty() ? systemReason(file) : blocked;
}
