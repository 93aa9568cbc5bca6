#include "app/save_leftovers.h"

#include <sys/stat.h>
#include <time.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/album_path.h"
#include "platform/atomic_file.h"

namespace SaveLeftovers {

namespace {

qint64 realtimeNs() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Taken when the program is loaded, before any of its saves.
const qint64 kProcessStartNs = realtimeNs();

// A plain file (no link, no folder) last changed before `beforeNs`.
bool oldPlainFile(const QString& path, qint64 beforeNs) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec < beforeNs;
}

void removeIn(const QString& folder, qint64 beforeNs, QStringList& removed) {
  if (folder.isEmpty()) return;
  // Unsorted and without a stat per entry: the start reads the album folder
  // before its first paint. The candidates are checked with lstat below.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
  while (it.hasNext()) {
    const QString name = it.next().section(QLatin1Char('/'), -1);
    if (!isLeftover(name)) continue;
    const QString path = folder + QLatin1Char('/') + name;
    if (oldPlainFile(path, beforeNs) && QFile::remove(path)) removed << path;
  }
}

}  // namespace

qint64 processStartNs() { return kProcessStartNs; }

bool isLeftover(const QString& name) { return AtomicFile::isTemporaryName(name); }

QStringList remove(const QString& albumFolder, qint64 beforeNs) {
  QStringList removed;
  if (albumFolder.isEmpty() || !QDir(albumFolder).exists()) return removed;
  removeIn(albumFolder, beforeNs, removed);
  const QString data = AlbumPath::resolve(albumFolder, QStringLiteral("\\data"));
  if (QFileInfo(data).isDir()) removeIn(data, beforeNs, removed);
  return removed;
}

}  // namespace SaveLeftovers
