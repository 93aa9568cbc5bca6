#include "app/save_leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <thread>
#include <utility>

#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/beneath_folder.h"
#include "platform/background_run.h"

namespace SaveLeftovers {

namespace {

qint64 realtimeNs() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Taken when the program is loaded, before any of its saves.
const qint64 kProcessStartNs = realtimeNs();

int openFolder(const QString& path) {
  return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Whether the open folder `fd`, opened as `path`, really lies inside the
// album folder (below it, links followed): the folder now open is the one
// found there.
bool liesInside(const QString& albumFolder, const QString& path, int fd) {
  const QString album = QFileInfo(albumFolder).canonicalFilePath();
  const QString real = QFileInfo(path).canonicalFilePath();
  if (album.isEmpty() || !real.startsWith(album + QLatin1Char('/'))) return false;
  struct stat opened, found;
  return ::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(real).constData(), &found) == 0 &&
         opened.st_dev == found.st_dev && opened.st_ino == found.st_ino;
}

// Removes the leftovers from the open folder `dir` (named `folder`): plain
// files (no link, no folder) last changed before `beforeNs`. Every step works
// on the folder opened, whatever its name leads to meanwhile.
void removeIn(int dir, const QString& folder, qint64 beforeNs, const std::atomic<bool>* stop, QStringList& removed) {
  const int listing = ::dup(dir);
  if (listing < 0) return;
  DIR* d = ::fdopendir(listing);
  if (!d) {
    ::close(listing);
    return;
  }
  // Unsorted and without a system call per entry: an album folder holds
  // thousands of files, hardly any of them hidden.
  while (const dirent* e = ::readdir(d)) {
    if (stop && stop->load(std::memory_order_relaxed)) break;
    if (e->d_name[0] != '.') continue;
    const QString name = QFile::decodeName(e->d_name);
    if (!isLeftover(name)) continue;
    struct stat st;
    if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec >= beforeNs) continue;
    if (::unlinkat(dir, e->d_name, 0) == 0) removed << folder + QLatin1Char('/') + name;
  }
  ::closedir(d);
}

// The album folder and its data folder opened for listing beneath the album
// folder's descriptor, when `albumFolder` is the album of this run: the
// folders the saves write into, wherever the album folder went meanwhile.
bool openBeneathAlbum(const QString& albumFolder, const QString& data, int& album, int& folder) {
  const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot();
  if (!root || !root->isOpen() || root->path() != QDir::cleanPath(QFileInfo(albumFolder).absoluteFilePath()))
    return false;
  album = root->openFolder(QByteArray(), O_RDONLY);
  // A data folder that leads out of the album is refused by the kernel.
  const std::optional<QByteArray> relative = root->below(data);
  folder = relative ? root->openFolder(*relative, O_RDONLY) : -1;
  return true;
}

QStringList removeUntil(const QString& albumFolder, qint64 beforeNs, const std::atomic<bool>* stop) {
  QStringList removed;
  if (albumFolder.isEmpty()) return removed;
  const QString data = AlbumPath::resolve(albumFolder, QStringLiteral("\\data"));
  int album = -1, folder = -1;
  if (!openBeneathAlbum(albumFolder, data, album, folder)) {
    album = openFolder(albumFolder);
    // The data folder only where it really lies inside the album: one that is
    // a link out of it belongs to someone else.
    folder = album < 0 ? -1 : openFolder(data);
    if (folder >= 0 && !liesInside(albumFolder, data, folder)) {
      ::close(folder);
      folder = -1;
    }
  }
  if (album >= 0) {
    removeIn(album, albumFolder, beforeNs, stop, removed);
    ::close(album);
  }
  if (folder >= 0) {
    removeIn(folder, data, beforeNs, stop, removed);
    ::close(folder);
  }
  return removed;
}

// The run on a thread of its own.
BackgroundRun& background() {
  static BackgroundRun run;
  return run;
}

}  // namespace

qint64 processStartNs() { return kProcessStartNs; }

bool isLeftover(const QString& name) { return AtomicFile::isTemporaryName(name); }

QStringList remove(const QString& albumFolder, qint64 beforeNs) { return removeUntil(albumFolder, beforeNs, nullptr); }

void removeAhead(const QString& albumFolder, qint64 beforeNs) {
  background().start(
      [albumFolder, beforeNs](const std::atomic<bool>* stop) { return removeUntil(albumFolder, beforeNs, stop); });
}

QStringList finishRemoving(bool cancel) { return background().finish(cancel); }

bool stopRemoving(std::chrono::milliseconds within) { return background().stopWithin(within); }

}  // namespace SaveLeftovers
