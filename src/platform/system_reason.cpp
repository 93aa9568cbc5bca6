/*
 * Words the reasons for failed file operations, and checks beforehand what would stop a file from
 * being written. An empty string means "no reason" throughout, so results can be passed on or
 * appended without a separate flag. Error numbers and Qt file errors go through one table, with
 * the system's own text as the fallback. The folder checks share one template, whether the folder
 * comes as a path or a descriptor.
 */
#include "platform/system_reason.h"

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>

QString withReason(const QString& message, const QString& reason) {
  return reason.isEmpty() ? message : message + QStringLiteral(": ") + reason;
}

QString cannotReadMessage(const QString& path, const QString& reason) {
  return withReason(QStringLiteral("无法读取文件：") + QDir::toNativeSeparators(path), reason);
}

namespace {

// The system's words for what file operations meet, as a Chinese desktop
// says them; any other error in the system's own words.
struct Reason {
  int error;
  const char* words;
};
constexpr Reason kReasons[] = {
    {EPERM, "不允许的操作"},
    {ENOENT, "没有那个文件或目录"},
    {EINTR, "被中断的系统调用"},
    {EIO, "输入/输出错误"},
    {ENXIO, "没有那个设备或地址"},
    {EBADF, "错误的文件描述符"},
    {EAGAIN, "资源暂时不可用"},
    {ENOMEM, "无法分配内存"},
    {EACCES, "权限不够"},
    {EBUSY, "设备或资源忙"},
    {EEXIST, "文件已存在"},
    {EXDEV, "无效的跨设备链接"},
    {ENODEV, "没有那个设备"},
    {ENOTDIR, "不是目录"},
    {EISDIR, "是一个目录"},
    {EINVAL, "无效的参数"},
    {ENFILE, "系统中打开的文件过多"},
    {EMFILE, "打开的文件过多"},
    {ETXTBSY, "文本文件忙"},
    {EFBIG, "文件过大"},
    {ENOSPC, "设备上没有空间"},
    {ESPIPE, "非法的定位操作"},
    {EROFS, "只读文件系统"},
    {EMLINK, "链接过多"},
    {EPIPE, "管道已断开"},
    {ENAMETOOLONG, "文件名过长"},
    {ENOLCK, "没有可用的锁"},
    {ENOSYS, "函数未实现"},
    {ENOTEMPTY, "目录非空"},
    {ELOOP, "符号链接的层数过多"},
    {ENODATA, "没有可用的数据"},
    {EOVERFLOW, "对于所定义的数据类型来说值过大"},
    {EOPNOTSUPP, "不支持的操作"},
    {ENETDOWN, "网络已关闭"},
    {ENETUNREACH, "网络不可达"},
    {ECONNABORTED, "连接被软件中止"},
    {ECONNRESET, "连接被对方重置"},
    {ENOTCONN, "传输端点尚未连接"},
    {ETIMEDOUT, "连接超时"},
    {ECONNREFUSED, "拒绝连接"},
    {EHOSTDOWN, "主机已关闭"},
    {EHOSTUNREACH, "没有到主机的路由"},
    {ESTALE, "过旧的文件句柄"},
    {EREMOTEIO, "远程输入/输出错误"},
    {EDQUOT, "超出磁盘配额"},
    {ENOMEDIUM, "找不到介质"},
    {ECANCELED, "操作已取消"},
};

}  // namespace

QString systemReason(int error) {
  if (!error) return QString();
  for (const Reason& r : kReasons)
    if (r.error == error) return QString::fromUtf8(r.words);
  return qt_error_string(error);
}

QString systemReason(const QFileDevice& file) {
  if (file.error() == QFileDevice::NoError) return QString();
  // Qt's files say the system's error in the system's words: the same
  // error in ours.
  const QString said = file.errorString();
  for (const Reason& r : kReasons)
    if (said == qt_error_string(r.error)) return QString::fromUtf8(r.words);
  return said;
}

namespace {

// What stands in the way of a file of `size` bytes in a folder: `access`
// and `room` ask the folder whether it takes new files and its free room.
template <typename Access, typename Room>
QString whyNotWritableWith(qint64 size, const Access& access, const Room& room) {
  // Asked first, and errno is read before another system call can overwrite it.
  if (!access()) return systemReason(errno);
  struct rlimit limit;
  // The process's own file size limit; a size equal to it still passes. If this query or the free
  // space one fails, that check is skipped and does not count as an obstacle.
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur)
    return systemReason(EFBIG);
  struct statvfs fs;
  if (room(fs) && fs.f_frsize > 0) {
    // Root may also use the blocks a file system reserves; other users get only f_bavail.
    const quint64 blocks = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
    // Rounded up to whole blocks: with 4096-byte blocks, 4097 bytes need 2 and 0 bytes need none.
    if (blocks < (quint64(size) + fs.f_frsize - 1) / fs.f_frsize) return systemReason(ENOSPC);
  }
  return QString();
}

}  // namespace

QString whyNotWritable(const QString& path, qint64 size) {
  const QByteArray native = QFile::encodeName(path);
  const qsizetype slash = native.lastIndexOf('/');
  // The folder part of the path: "/tmp/a" gives "/tmp", "/a" gives "/", and a bare "a" gives ".",
  // the current folder.
  const QByteArray folder = slash > 0 ? native.first(slash) : QByteArray(slash == 0 ? "/" : ".");
  return whyNotWritableWith(
      size, [&] { return ::access(folder.constData(), W_OK | X_OK) == 0; },
      [&](struct statvfs& fs) { return ::statvfs(folder.constData(), &fs) == 0; });
}

QString whyNotWritableIn(int folder, qint64 size) {
  // "." is resolved against the descriptor, so the answer concerns the open folder even if it was
  // renamed meanwhile.
  return whyNotWritableWith(
      size, [&] { return ::faccessat(folder, ".", W_OK | X_OK, 0) == 0; },
      [&](struct statvfs& fs) { return ::fstatvfs(folder, &fs) == 0; });
}

QString writeFailure(const QFileDevice& file, const QString& path, qint64 size) {
  // The folder is examined after the failure, and an obstacle found there takes precedence over
  // the file's own error.
  const QString blocked = whyNotWritable(path, size);
  return blocked.isEmpty() ? systemReason(file) : blocked;
}
