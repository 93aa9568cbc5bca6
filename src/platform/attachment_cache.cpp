#include "platform/attachment_cache.h"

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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/background_run.h"
#include "platform/error.h"

namespace AttachmentCache {

namespace {

const char kRunPrefix[] = "tessaly-run-";
constexpr int kRandomLength = 6;  // mkdtemp's XXXXXX
// Deeper than anything this program makes: a folder deeper still is not walked.
constexpr int kMaxDepth = 16;

Error cannotCreate() { return Error(QStringLiteral("Cannot create folder %1").arg(root())); }

// Six letters or digits, as mkdtemp's XXXXXX gives them, after `prefix`.
bool isMadeName(const char* name, const char* prefix) {
  const size_t length = std::strlen(prefix);
  if (std::strncmp(name, prefix, length) != 0 || std::strlen(name) != length + kRandomLength) return false;
  for (const char* c = name + length; *c; ++c)
    if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))) return false;
  return true;
}

// A run folder: "tessaly-run-XXXXXX".
bool isRunFolderName(const char* name) { return isMadeName(name, kRunPrefix); }

// A folder of one opening as versions before the run folders made them,
// straight in the cache's folder ("XXXXXX"): no run holds it, so it is a
// leftover whenever it is found.
bool isOpeningFolderOfBefore(const char* name) { return isMadeName(name, ""); }

// The names in the open folder `dir`, "." and ".." left out.
std::vector<std::string> namesIn(int dir) {
  std::vector<std::string> names;
  const int listing = ::dup(dir);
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

// Removes everything in the open folder `dir`, links as themselves (never
// what they lead to); false when it stopped early.
bool removeContent(int dir, const std::atomic<bool>* stop, int depth) {
  for (const std::string& name : namesIn(dir)) {
    if (stopped(stop)) return false;
    struct stat st;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(st.st_mode)) {
      ::unlinkat(dir, name.c_str(), 0);
      continue;
    }
    if (depth >= kMaxDepth) continue;
    const int sub = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) continue;
    const bool whole = removeContent(sub, stop, depth + 1);
    ::close(sub);
    if (!whole) return false;
    ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
  }
  return true;
}

// This run's own folder, locked for as long as the run goes: the descriptor
// that holds the lock stays open (and is not handed to programs started).
struct RunFolder {
  std::mutex mutex;
  int fd = -1;
  QString path;
};

RunFolder& runFolder() {
  static RunFolder run;
  return run;
}

QString ownFolder() {
  RunFolder& run = runFolder();
  const std::lock_guard<std::mutex> lock(run.mutex);
  const QString folder = root();
  struct stat st;
  if (run.fd >= 0 && ::fstat(run.fd, &st) == 0 && st.st_nlink > 0 && QFileInfo(run.path).path() == folder)
    return run.path;
  // Removed from outside the program, or the cache has moved: another one.
  if (run.fd >= 0) ::close(run.fd);
  run.fd = -1;
  if (!QDir().mkpath(folder)) throw cannotCreate();
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // A start removing leftovers may take a new folder for one before its lock
  // is held: it is then gone once the lock is ours, and another is made.
  for (int attempt = 0; attempt < 5; ++attempt) {
    QByteArray name = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kRunPrefix)) +
                      QByteArray(kRandomLength, 'X');
    if (!::mkdtemp(name.data())) break;
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
      run.fd = fd;
      run.path = QFile::decodeName(name);
      return run.path;
    }
    ::close(fd);
  }
  throw cannotCreate();
}

// The run on a thread of its own.
BackgroundRun& background() {
  static BackgroundRun run;
  return run;
}

}  // namespace

QString root() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/attachments");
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

std::unique_ptr<QTemporaryDir> newFolder() {
  auto folder = std::make_unique<QTemporaryDir>(ownFolder() + QStringLiteral("/XXXXXX"));
  if (!folder->isValid()) throw cannotCreate();
  return folder;
}

QStringList removeLeftovers(const std::atomic<bool>* stop) {
  QStringList removed;
  const QString folder = root();
  const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return removed;
  for (const std::string& name : namesIn(dir)) {
    if (stopped(stop)) break;
    const bool ofBefore = isOpeningFolderOfBefore(name.c_str());
    if (!ofBefore && !isRunFolderName(name.c_str())) continue;
    const int run = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (run < 0) continue;
    // Held by a run still going: its copies may be open on the desktop.
    if ((ofBefore || ::flock(run, LOCK_EX | LOCK_NB) == 0) && removeContent(run, stop, 0) &&
        ::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0)
      removed << folder + QLatin1Char('/') + QFile::decodeName(name.c_str());
    ::close(run);
  }
  ::close(dir);
  return removed;
}

void removeLeftoversAhead() {
  background().start([](const std::atomic<bool>* stop) { return removeLeftovers(stop); });
}

QStringList finishRemoving(bool cancel) { return background().finish(cancel); }

}  // namespace AttachmentCache
