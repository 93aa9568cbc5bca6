#include "album_files/attachment_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/background_run.h"
#include "platform/error.h"
#include "platform/system_reason.h"

namespace AttachmentCache {

namespace {

const char kAttachments[] = "attachments";
const char kRunPrefix[] = "tessaly-run-";
const char kLockName[] = ".lock";
constexpr int kRandomLength = 6;  // as mkdtemp's XXXXXX
// Deeper than anything this program makes: a folder deeper still is not walked.
constexpr int kMaxDepth = 16;
// New names tried before giving up: another run may take a name first, and a
// start's clean-up may remove a run folder made just before its lock is held.
constexpr int kAttempts = 5;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

int lockDescription(int fd) {
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &whole) == 0 ? 0 : errno;
}

std::atomic<LockFile> lockFile{lockDescription};

// A folder of the cache that cannot be made, in the program's words with the
// system's reason.
Error cannotCreate(const QString& folder, int error) {
  return Error(withReason(QStringLiteral("无法建立附件缓存文件夹“%1”，附件无法取出").arg(folder), systemReason(error)));
}

// Six letters or digits, as mkdtemp's XXXXXX gives them, after `prefix`.
bool isMadeName(const char* name, const char* prefix) {
  const size_t length = std::strlen(prefix);
  if (std::strncmp(name, prefix, length) != 0 || std::strlen(name) != length + kRandomLength) return false;
  for (const char* c = name + length; *c; ++c)
    if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))) return false;
  return true;
}

std::string madeName(const char* prefix) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name(prefix);
  for (int i = 0; i < kRandomLength; ++i) name += kLetters[QRandomGenerator::global()->bounded(62)];
  return name;
}

// A run folder: "tessaly-run-XXXXXX".
bool isRunFolderName(const char* name) { return isMadeName(name, kRunPrefix); }

// A folder of one opening as versions before the run folders made them,
// straight in the cache's folder ("XXXXXX").
bool isOpeningFolderOfBefore(const char* name) { return isMadeName(name, ""); }

// The names in the open folder `dir`, "." and ".." left out.
std::vector<std::string> namesIn(int dir) {
  std::vector<std::string> names;
  const int listing = ::openat(dir, ".", kFolderFlags);  // a reading position of its own
  if (listing < 0) return names;
  DIR* d = ::fdopendir(listing);
  if (!d) {
    ::close(listing);
    return names;
  }
  while (const dirent* e = ::readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
  ::closedir(d);
  return names;
}

bool stopped(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `name` in `dir` is still the folder open as `fd`.
bool stillThere(int dir, const char* name, int fd) {
  struct stat there, opened;
  return ::fstatat(dir, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &opened) == 0 &&
         sameFile(there, opened);
}

// Removes everything in the open folder `dir` (on the file system `dev`),
// links as themselves (never what they lead to); a folder on another file
// system (a mount point) is left as it is. False when it stopped early.
bool removeContent(int dir, dev_t dev, const std::atomic<bool>* stop, int depth) {
  for (const std::string& name : namesIn(dir)) {
    if (stopped(stop)) return false;
    struct stat st;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(st.st_mode)) {
      ::unlinkat(dir, name.c_str(), 0);
      continue;
    }
    if (st.st_dev != dev || depth >= kMaxDepth) continue;
    const int sub = ::openat(dir, name.c_str(), kFolderFlags);
    if (sub < 0) continue;
    struct stat opened;
    const bool same = ::fstat(sub, &opened) == 0 && sameFile(opened, st);
    const bool whole = same && removeContent(sub, dev, stop, depth + 1);
    ::close(sub);
    if (stopped(stop)) return false;
    if (whole) ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
  }
  return true;
}

// The refusal of the cache's folder `path`, which is not a real folder of
// this user (`why`), in the program's words.
QString notOwnFolder(const QString& path, const char* why) {
  return QStringLiteral("无法在“%1”取出附件：%2，不是本用户自己的文件夹。程序不在那里取出附件，也不清理那里的文件。")
      .arg(path, QString::fromUtf8(why));
}

// Opens the folder `name` in `dir` (shown as `path`) without following a
// link, making it (mode 0700) when `create` and it is not there; `made` tells
// whether it was made now. Only a real folder of this user is opened: else
// -1, with the program's words in `refusal` (empty when it is simply not
// there and not to be made).
int openOwnFolder(int dir, const char* name, const QString& path, bool create, bool* made, QString* refusal) {
  *made = false;
  if (create) {
    if (::mkdirat(dir, name, 0700) == 0)
      *made = true;
    else if (errno != EEXIST)
      throw cannotCreate(path, errno);
  }
  const int fd = ::openat(dir, name, kFolderFlags);
  if (fd < 0) {
    const int error = errno;
    struct stat st;
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (create) throw cannotCreate(path, error);
      return -1;
    }
    if (S_ISLNK(st.st_mode))
      *refusal = notOwnFolder(path, "它是一个链接，指向别处");
    else if (!S_ISDIR(st.st_mode))
      *refusal = notOwnFolder(path, "它不是文件夹");
    else if (create)
      throw cannotCreate(path, error);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid()) {
    *refusal = notOwnFolder(path, "它属于另一个用户");
    ::close(fd);
    return -1;
  }
  return fd;
}

// The cache's folders, opened as above: the program's cache folder, and
// "attachments" in it. The folders above them are the person's choice of
// where caches live (XDG_CACHE_HOME, a linked ~/.cache) and are followed.
struct Root {
  int fd = -1;      // "attachments"
  int cache = -1;   // the folder that holds it
  bool madeCache = false;
  bool made = false;
  QString refusal;  // why it cannot be used, in the program's words
  QString cachePath;

  Root(bool create) {
    cachePath = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QFileInfo info(cachePath);
    const QString above = info.path();
    if (create && !QDir().mkpath(above)) throw cannotCreate(above, errno);
    const int parent = ::open(QFile::encodeName(above).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
      if (create) throw cannotCreate(above, errno);
      return;
    }
    try {
      cache = openOwnFolder(parent, QFile::encodeName(info.fileName()).constData(), cachePath, create, &madeCache,
                            &refusal);
      if (cache >= 0) fd = openOwnFolder(cache, kAttachments, root(), create, &made, &refusal);
    } catch (...) {
      close();
      if (madeCache) ::unlinkat(parent, QFile::encodeName(info.fileName()).constData(), AT_REMOVEDIR);
      ::close(parent);
      throw;
    }
    if (fd < 0 && madeCache) ::unlinkat(parent, QFile::encodeName(info.fileName()).constData(), AT_REMOVEDIR);
    ::close(parent);
  }
  ~Root() { close(); }
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;

  // Removes again the folders made now (when nothing else is in them).
  void removeMade() {
    if (made && cache >= 0) ::unlinkat(cache, kAttachments, AT_REMOVEDIR);
    if (madeCache) {
      const QFileInfo info(cachePath);
      const int parent = ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (parent >= 0) {
        ::unlinkat(parent, QFile::encodeName(info.fileName()).constData(), AT_REMOVEDIR);
        ::close(parent);
      }
    }
  }

 private:
  void close() {
    if (fd >= 0) ::close(fd);
    if (cache >= 0) ::close(cache);
    fd = cache = -1;
  }
};

// This run's own folder, locked for as long as the run goes: the
// descriptors that hold it stay open (and are not handed to programs
// started).
struct RunFolder {
  std::mutex mutex;
  int dir = -1;
  int lock = -1;  // its ".lock", locked
  std::string name;

  void drop() {
    if (lock >= 0) ::close(lock);
    if (dir >= 0) ::close(dir);
    dir = lock = -1;
  }
};

RunFolder& runFolder() {
  static RunFolder run;
  return run;
}

// Makes this run's folder in `root` and locks it. Called with the mutex held.
void makeRunFolder(RunFolder& run, Root& cache) {
  int lockError = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = madeName(kRunPrefix);
    if (::mkdirat(cache.fd, name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      const int error = errno;
      cache.removeMade();
      throw cannotCreate(AttachmentCache::root(), error);
    }
    const int dir = ::openat(cache.fd, name.c_str(), kFolderFlags);
    if (dir < 0) {
      ::unlinkat(cache.fd, name.c_str(), AT_REMOVEDIR);
      continue;
    }
    // Earlier versions locked the folder itself: their clean-up keeps it too.
    ::flock(dir, LOCK_EX | LOCK_NB);
    // A clean-up that came first made ".lock" itself and is removing the
    // folder: another name.
    const int lock = ::openat(dir, kLockName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int error = lock < 0 ? errno : lockFile.load()(lock);
    struct stat folder, file;
    if (error == 0 && ::fstat(dir, &folder) == 0 && folder.st_nlink > 0 && ::fstat(lock, &file) == 0 &&
        file.st_nlink > 0) {
      run.dir = dir;
      run.lock = lock;
      run.name = name;
      return;
    }
    if (lock >= 0) ::close(lock);
    if (error != 0 && error != EEXIST && error != ENOENT && error != EAGAIN && error != EACCES) {
      // No lock to be had here (a file system without locks): nothing of
      // this attempt stays.
      ::unlinkat(dir, kLockName, 0);
      ::close(dir);
      ::unlinkat(cache.fd, name.c_str(), AT_REMOVEDIR);
      lockError = error;
      break;
    }
    ::close(dir);
  }
  cache.removeMade();
  if (lockError != 0)
    throw Error(withReason(QStringLiteral("无法锁定附件缓存文件夹“%1”，附件无法取出").arg(AttachmentCache::root()),
                           systemReason(lockError)));
  throw cannotCreate(AttachmentCache::root(), EEXIST);
}

// The run on a thread of its own.
BackgroundRun& background() {
  static BackgroundRun run;
  return run;
}

// Removes the run folder `name` in `root` (on `dev`) when its run has ended:
// its lock is had and held while it goes.
bool removeRunFolder(int root, dev_t dev, const char* name, const std::atomic<bool>* stop) {
  const int dir = ::openat(root, name, kFolderFlags);
  if (dir < 0) return false;
  bool removed = false;
  struct stat st;
  int lock = -1;
  if (::fstat(dir, &st) == 0 && st.st_uid == ::geteuid() && st.st_dev == dev &&
      // A run of an earlier version locks the folder itself.
      !(::flock(dir, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    // A folder without one (an earlier version's, or one made just now
    // whose run has not locked it yet) gets one: whoever locks it first has it.
    constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    lock = ::openat(dir, kLockName, kFlags);
    const bool made = lock < 0 && errno == ENOENT;
    if (made) lock = ::openat(dir, kLockName, kFlags | O_CREAT | O_EXCL, 0600);
    struct stat file;
    const bool locked =
        lock >= 0 && ::fstat(lock, &file) == 0 && S_ISREG(file.st_mode) && lockFile.load()(lock) == 0;
    if (locked && removeContent(dir, dev, stop, 0) && stillThere(root, name, dir))
      removed = ::unlinkat(root, name, AT_REMOVEDIR) == 0;
    else if (!locked && made && lock >= 0)
      ::unlinkat(dir, kLockName, 0);
  }
  if (lock >= 0) ::close(lock);
  ::close(dir);
  return removed;
}

// Removes the folder `name` in `root` (on `dev`) only when it holds what
// versions before the run folders left there: a folder of this user, mode
// 0700, holding one regular file of this user and nothing else.
bool removeOpeningOfBefore(int root, dev_t dev, const char* name) {
  const int dir = ::openat(root, name, kFolderFlags);
  if (dir < 0) return false;
  bool removed = false;
  struct stat st;
  if (::fstat(dir, &st) == 0 && st.st_uid == ::geteuid() && st.st_dev == dev && (st.st_mode & 07777) == 0700) {
    const std::vector<std::string> names = namesIn(dir);
    struct stat file;
    if (names.size() == 1 && ::fstatat(dir, names[0].c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(file.st_mode) && file.st_uid == ::geteuid() && file.st_nlink == 1 &&
        ::unlinkat(dir, names[0].c_str(), 0) == 0 && stillThere(root, name, dir))
      removed = ::unlinkat(root, name, AT_REMOVEDIR) == 0;
  }
  ::close(dir);
  return removed;
}

}  // namespace

Folder::Folder(int parent, int fd, std::string name, QString path)
    : parent_(parent), fd_(fd), name_(std::move(name)), path_(std::move(path)) {}

Folder::~Folder() {
  struct stat st;
  if (autoRemove_ && ::fstat(fd_, &st) == 0 && removeContent(fd_, st.st_dev, nullptr, 0) &&
      stillThere(parent_, name_.c_str(), fd_))
    ::unlinkat(parent_, name_.c_str(), AT_REMOVEDIR);
  ::close(fd_);
  ::close(parent_);
}

int Folder::createFile(const QString& name) const {
  return ::openat(fd_, QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  0600);
}

QString root() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/') +
         QLatin1String(kAttachments);
}

qint64 room() {
  constexpr qint64 kUnknown = std::numeric_limits<qint64>::max();
  // The folder, or the nearest one above it that is there.
  QString folder = root();
  while (!QFileInfo(folder).isDir() && QFileInfo(folder).path() != folder) folder = QFileInfo(folder).path();
  qint64 bytes = kUnknown;
  struct statvfs fs;
  if (::statvfs(QFile::encodeName(folder).constData(), &fs) == 0 && fs.f_frsize > 0) {
    const quint64 blocks = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
    if (blocks < quint64(kUnknown) / fs.f_frsize) bytes = qint64(blocks * fs.f_frsize);
  }
  struct rlimit limit;
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < rlim_t(bytes))
    bytes = qint64(limit.rlim_cur);
  return bytes;
}

std::unique_ptr<Folder> newFolder() {
  Root root(true);
  if (root.fd < 0) throw Error(root.refusal);
  RunFolder& run = runFolder();
  const std::lock_guard<std::mutex> lock(run.mutex);
  // Removed from outside the program, or the cache has moved: another one.
  struct stat st;
  if (run.dir >= 0 &&
      !(::fstat(run.dir, &st) == 0 && st.st_nlink > 0 && stillThere(root.fd, run.name.c_str(), run.dir)))
    run.drop();
  if (run.dir < 0) makeRunFolder(run, root);
  const QString runPath = AttachmentCache::root() + QLatin1Char('/') + QFile::decodeName(run.name.c_str());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string name = madeName("");
    if (::mkdirat(run.dir, name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      throw cannotCreate(runPath, errno);
    }
    const int fd = ::openat(run.dir, name.c_str(), kFolderFlags);
    const int parent = fd < 0 ? -1 : ::fcntl(run.dir, F_DUPFD_CLOEXEC, 0);
    if (parent < 0) {
      const int error = errno;
      if (fd >= 0) ::close(fd);
      ::unlinkat(run.dir, name.c_str(), AT_REMOVEDIR);
      throw cannotCreate(runPath, error);
    }
    return std::make_unique<Folder>(parent, fd, name, runPath + QLatin1Char('/') + QFile::decodeName(name.c_str()));
  }
  throw cannotCreate(runPath, EEXIST);
}

QStringList removeLeftovers(const std::atomic<bool>* stop) {
  QStringList removed;
  const Root root(false);
  struct stat st;
  if (root.fd < 0 || ::fstat(root.fd, &st) != 0) return removed;
  const QString folder = AttachmentCache::root();
  for (const std::string& name : namesIn(root.fd)) {
    if (stopped(stop)) break;
    const bool gone = isRunFolderName(name.c_str())          ? removeRunFolder(root.fd, st.st_dev, name.c_str(), stop)
                      : isOpeningFolderOfBefore(name.c_str()) ? removeOpeningOfBefore(root.fd, st.st_dev, name.c_str())
                                                               : false;
    if (gone) removed << folder + QLatin1Char('/') + QFile::decodeName(name.c_str());
  }
  return removed;
}

void removeLeftoversAhead() {
  background().start([](const std::atomic<bool>* stop) { return removeLeftovers(stop); });
}

QStringList finishRemoving(bool cancel) { return background().finish(cancel); }

bool stopRemoving(std::chrono::milliseconds within) { return background().stopWithin(within); }

LockFile setLockFile(LockFile lock) { return lockFile.exchange(lock); }

}  // namespace AttachmentCache
