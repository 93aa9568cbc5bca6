/*
 * Reads a file with pread into a growing buffer and gives back either all its bytes or none, with
 * an errno value or a flag that says why. The QFile overload takes the size from fstat and hands
 * over to the descriptor overload, which reads past that size to the end of the file. An atomic
 * hook, shared by the reading threads, can make a read fail or stop early.
 */
#include "album_files/whole_read.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cerrno>

#include "platform/system_reason.h"

namespace WholeRead {

namespace {
std::atomic<FaultHook> t_fault{nullptr};
}  // namespace

QString cutText() { return QStringLiteral("文件在读取时变短了（可能正被别的程序改写）"); }

QString Result::reason() const {
  if (error) return systemReason(error);
  if (cut) return cutText();
  return {};
}

void setFault(FaultHook hook) { t_fault.store(hook); }

void beforeOpen(const QString& path) {
  if (const FaultHook hook = t_fault.load()) hook(path);
}

Result read(int fd, qint64 size, qint64 limit, const QString& path) {
  Result r;
  Fault fault;
  if (const FaultHook hook = t_fault.load()) fault = hook(path);
  if (size > limit) {
    r.tooLarge = true;
    return r;
  }
  if (fault.error) {
    r.error = fault.error;
    return r;
  }
  // Exactly the file, and a little room to see it has grown.
  r.bytes = QByteArray(qsizetype(size) + 1, Qt::Uninitialized);
  qint64 have = 0;
  // One byte over the limit tells a file that is too large from one that just fits: with limit
  // 1000, 1001 bytes read mean tooLarge.
  const qint64 wanted = fault.cut ? size / 2 : limit + 1;
  while (have < wanted) {
    // Reached when the file has grown: a 100-byte file starts with 101 bytes of room, goes on with
    // 4096, then doubles, capped at limit + 1.
    if (have == r.bytes.size()) r.bytes.resize(qsizetype(std::min<qint64>(limit + 1, std::max<qint64>(have * 2, 4096))));
    const qint64 room = std::min<qint64>(r.bytes.size() - have, wanted - have);
    const ssize_t n = ::pread(fd, r.bytes.data() + have, size_t(room), off_t(have));
    if (n < 0) {
      if (errno == EINTR) continue;
      r.error = errno;
      r.bytes.clear();
      return r;
    }
    if (n == 0) break;
    have += n;
  }
  r.bytes.resize(qsizetype(std::min(have, limit + 1)));
  if (have > limit) {
    r.tooLarge = true;
    r.bytes.clear();
  } else if (have < size) {
    r.cut = true;
    r.bytes.clear();
  } else {
    r.bytes.squeeze();
  }
  return r;
}

Result read(QFile& file, qint64 limit, const QString& path) {
  struct stat st;
  if (::fstat(file.handle(), &st) != 0) {
    Result r;
    r.error = errno;
    return r;
  }
  return read(file.handle(), qint64(st.st_size), limit, path);
}

}  // namespace WholeRead
