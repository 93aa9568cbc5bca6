#include "album_files/beneath_folder.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

std::atomic<bool> t_walkForced{false};

int retryOnInterrupt(int (*call)(int, const char*, int), int dir, const char* name, int flags) {
  int fd;
  do fd = call(dir, name, flags);
  while (fd < 0 && errno == EINTR);
  return fd;
}

int openat2Beneath(int dir, const char* relative, int flags) {
  open_how how{};
  how.flags = quint64(flags);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  for (int attempt = 0;; ++attempt) {
    const long fd = ::syscall(SYS_openat2, dir, relative, &how, sizeof how);
    if (fd >= 0) return int(fd);
    // A rename on the way can keep the kernel from telling that a ".." stays
    // inside (EAGAIN): asked again, a few times.
    if (errno == EINTR || (errno == EAGAIN && attempt < 16)) continue;
    return -1;
  }
}

// Whether this kernel resolves beneath a folder: openat2 asked once. A kernel
// without it says ENOSYS, a system-call filter ENOSYS or EPERM.
bool kernelResolves() {
  static const bool resolves = [] {
    const int fd = openat2Beneath(AT_FDCWD, ".", O_PATH | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      return true;
    }
    return errno != ENOSYS && errno != EPERM;
  }();
  return resolves;
}

int plainOpenat(int dir, const char* name, int flags) { return ::openat(dir, name, flags); }

// Whether `name` in `dir` is a symbolic link (not followed).
bool isLink(int dir, const char* name) {
  struct stat st;
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// The walk: one component at a time from `dir`, never following a link.
int openWalking(int dir, const QByteArray& relative, int flags) {
  QList<QByteArray> names = relative.split('/');
  names.removeAll(QByteArray());
  names.removeAll(QByteArrayLiteral("."));
  if (names.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  int at = dir;
  int owned = -1;  // the folder walked into last, ours to close
  const auto fail = [&](int error) {
    if (owned >= 0) ::close(owned);
    errno = error;
    return -1;
  };
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QByteArray& name = names[i];
    if (name == "..") return fail(EXDEV);
    const bool last = i == names.size() - 1;
    const int fd = retryOnInterrupt(plainOpenat, at, name.constData(),
                                    last ? flags | O_NOFOLLOW : O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      return fail(isLink(at, name.constData()) ? EXDEV : error);
    }
    if (owned >= 0) ::close(owned);
    owned = fd;
    at = fd;
  }
  // O_PATH with O_NOFOLLOW opens a link itself.
  struct stat st;
  if ((flags & O_PATH) && ::fstat(owned, &st) == 0 && S_ISLNK(st.st_mode)) return fail(EXDEV);
  return owned;
}

}  // namespace

BeneathFolder::BeneathFolder(const QString& folder) {
  path_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  fd_ = retryOnInterrupt(plainOpenat, AT_FDCWD, QFile::encodeName(path_).constData(),
                         O_PATH | O_DIRECTORY | O_CLOEXEC);
  real_ = QFileInfo(path_).canonicalFilePath();
}

BeneathFolder::~BeneathFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<QByteArray> BeneathFolder::below(const QString& file) const {
  if (file.isEmpty()) return std::nullopt;
  const QString clean = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
  for (const QString& root : {path_, real_}) {
    if (root.isEmpty()) continue;
    const qsizetype cut = root == QLatin1String("/") ? 1 : root.size() + 1;
    if (clean.size() <= cut || !clean.startsWith(root) || clean[cut - 1] != QLatin1Char('/')) continue;
    const QString rest = clean.mid(cut);
    if (rest == QLatin1String("..") || rest.startsWith(QLatin1String("../"))) return std::nullopt;
    return QFile::encodeName(rest);
  }
  return std::nullopt;
}

int BeneathFolder::open(const QByteArray& relative, int flags) const {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  if (relative.isEmpty()) {
    errno = ENOENT;
    return -1;
  }
  // openat2 takes with O_PATH nothing but O_CLOEXEC, O_DIRECTORY and O_NOFOLLOW.
  flags |= (flags & O_PATH) ? O_CLOEXEC : O_CLOEXEC | O_NOCTTY;
  if (way() == Way::Kernel) return openat2Beneath(fd_, relative.constData(), flags);
  return openWalking(fd_, relative, flags);
}

BeneathFolder::Way BeneathFolder::way() {
  return !t_walkForced.load(std::memory_order_relaxed) && kernelResolves() ? Way::Kernel : Way::Walk;
}

void BeneathFolder::forceWalk(bool walk) { t_walkForced.store(walk, std::memory_order_relaxed); }

int BeneathFolder::openFolder(const QByteArray& relative, int flags) const {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  if (!relative.isEmpty()) return open(relative, flags | O_DIRECTORY);
  return retryOnInterrupt(plainOpenat, fd_, ".", flags | O_DIRECTORY | O_CLOEXEC);
}

QString BeneathFolder::currentPlace() const {
  if (fd_ < 0) return {};
  return placeOfDescriptor(fd_);
}

bool BeneathFolder::deleted() const {
  struct stat st;
  // A removed folder keeps no link to it, not even its own ".".
  return fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_nlink == 0;
}

QString BeneathFolder::placeOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  QByteArray place(4096, Qt::Uninitialized);
  const ssize_t n = ::readlink(link, place.data(), size_t(place.size()));
  if (n <= 0 || n >= place.size() || place[0] != '/') return {};
  place.truncate(n);
  return QFile::decodeName(place);
}
