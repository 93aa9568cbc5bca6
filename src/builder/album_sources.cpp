#include "builder/album_sources.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "platform/album_path.h"

namespace {

QString clean(const QString& folder) {
  if (folder.isEmpty()) return QStringLiteral("/");
  return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Is path the folder root or below it (both clean and absolute)?
bool within(const QString& root, const QString& path) {
  if (root == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
  return path == root || path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

AlbumSources::AlbumSources(const QString& albumFolder, const QString& mediaBase)
    : album_(clean(albumFolder)), mediaBase_(mediaBase) {
  albumCanonical_ = QFileInfo(album_).canonicalFilePath();
  if (albumCanonical_.isEmpty()) albumCanonical_ = album_;
}

bool AlbumSources::inside(const QString& resolved) const {
  if (resolved == album_ || !within(album_, resolved)) return false;
  const QFileInfo info(resolved);
  if (!info.isFile()) return false;
  const QString canonical = info.canonicalFilePath();
  return !canonical.isEmpty() && canonical != albumCanonical_ && within(albumCanonical_, canonical);
}

QString AlbumSources::file(const QString& stored) const {
  if (stored.isEmpty()) return {};
  const QString resolved = AlbumPath::resolve(album_, stored);
  return inside(resolved) ? resolved : QString();
}

QString AlbumSources::mediaFile(const QString& stored) const {
  if (stored.isEmpty()) return {};
  if (!mediaBase_.isEmpty()) {
    const QString resolved = AlbumPath::resolve(mediaBase_, stored);
    return inside(resolved) ? resolved : QString();
  }
  // A CD album: paths as written from the root of its file system; where the
  // file is not there, from the album folder.
  const QString root = QStorageInfo(album_).rootPath();
  if (!root.isEmpty()) {
    const QString resolved = AlbumPath::resolve(root, stored);
    if (inside(resolved)) return resolved;
  }
  return file(stored);
}

QString AlbumSources::relative(const QString& file) const {
  const QString path = QDir::cleanPath(file);
  if (!within(album_, path) || path == album_) return {};
  return album_ == QLatin1String("/") ? path.mid(1) : path.mid(album_.size() + 1);
}

QString AlbumSources::dataFolder() const {
  const QString resolved = AlbumPath::resolve(album_, QStringLiteral("\\data"));
  const QFileInfo info(resolved);
  if (!info.isDir() || !within(album_, resolved)) return {};
  const QString canonical = info.canonicalFilePath();
  if (canonical.isEmpty() || !within(albumCanonical_, canonical)) return {};
  return resolved;
}

QStringList AlbumSources::dataNames(const QStringList& suffixes) const {
  const QString folder = dataFolder();
  if (folder.isEmpty()) return {};
  QStringList names;
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& e : entries) {
    if (!e.isFile()) continue;
    const QString name = e.fileName();
    for (const QString& suffix : suffixes)
      if (name.size() >= suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive)) {
        names << name;
        break;
      }
  }
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}
