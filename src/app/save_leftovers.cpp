#include "app/save_leftovers.h"

#include <sys/stat.h>
#include <time.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/album_path.h"

namespace SaveLeftovers {

namespace {

qint64 realtimeNs() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Taken when the program is loaded, before any of its saves.
const qint64 kProcessStartNs = realtimeNs();

// The six characters a save adds to the name of its target.
QString withTempSuffix(const char* target) {
  return QStringLiteral("^") + QLatin1String(target) + QStringLiteral("\\.[A-Za-z0-9]{6}$");
}

bool matches(const QRegularExpression& shape, const QString& name) { return shape.match(name).hasMatch(); }

// A plain file (no link, no folder) last changed before `beforeNs`.
bool oldPlainFile(const QString& path, qint64 beforeNs) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec < beforeNs;
}

// Whether `name` ends in a dot and six characters, as every leftover does:
// a data folder holds thousands of item texts, and this spares them the pattern.
bool hasTempSuffixShape(const QString& name) {
  return name.size() > 7 && name.at(name.size() - 7) == QLatin1Char('.');
}

void removeIn(const QString& folder, bool (*isLeftover)(const QString&), qint64 beforeNs, QStringList& removed) {
  if (folder.isEmpty()) return;
  // Unsorted and without a stat per entry: the start reads the album folder
  // before its first paint. The candidates are checked with lstat below.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
  while (it.hasNext()) {
    const QString name = it.next().section(QLatin1Char('/'), -1);
    if (!hasTempSuffixShape(name) || !isLeftover(name)) continue;
    const QString path = folder + QLatin1Char('/') + name;
    if (oldPlainFile(path, beforeNs) && QFile::remove(path)) removed << path;
  }
}

}  // namespace

qint64 processStartNs() { return kProcessStartNs; }

bool isLeftoverOfAlbumFile(const QString& name) {
  static const QRegularExpression shape(withTempSuffix("(sys|bak)\\.dat"),
                                        QRegularExpression::CaseInsensitiveOption);
  return matches(shape, name);
}

bool isLeftoverOfDataFile(const QString& name) {
  static const QRegularExpression shape(
      withTempSuffix("((sbutton|spicture|slabel)[0-9]+\\.ini|[0-9]+[bcl][0-9]+\\.txt)"),
      QRegularExpression::CaseInsensitiveOption);
  return matches(shape, name);
}

QStringList remove(const QString& albumFolder, qint64 beforeNs) {
  QStringList removed;
  if (albumFolder.isEmpty() || !QDir(albumFolder).exists()) return removed;
  removeIn(albumFolder, isLeftoverOfAlbumFile, beforeNs, removed);
  const QString data = AlbumPath::resolve(albumFolder, QStringLiteral("\\data"));
  if (QFileInfo(data).isDir()) removeIn(data, isLeftoverOfDataFile, beforeNs, removed);
  return removed;
}

}  // namespace SaveLeftovers
