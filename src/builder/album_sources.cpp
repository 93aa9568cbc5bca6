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

QString AlbumSources::resolveInAlbum(const QString& stored) const {
  // Resolved as AlbumPath does, with the folders and their case-folded names
  // looked up once per plan: a data folder of many files, and the many missing
  // link files looked for in it, are not listed again for each name.
  const qsizetype cut = qMax(stored.lastIndexOf(QLatin1Char('\\')), stored.lastIndexOf(QLatin1Char('/')));
  const QString name = stored.mid(cut + 1);
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    return AlbumPath::resolve(album_, stored);
  QString folder = album_;
  if (cut > 0) {
    const QString folderPart = stored.left(cut);
    auto it = folders_.constFind(folderPart);
    if (it == folders_.constEnd()) it = folders_.insert(folderPart, AlbumPath::resolve(album_, folderPart));
    folder = *it;
  }
  const QString exact = QDir::cleanPath(folder + QLatin1Char('/') + name);
  if (QFileInfo::exists(exact)) return exact;
  auto index = names_.constFind(folder);
  if (index == names_.constEnd()) {
    QHash<QString, QString> byFolded;
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // Backwards, so that the first name in name order wins.
    for (auto e = entries.crbegin(); e != entries.crend(); ++e) byFolded.insert(e->toCaseFolded(), *e);
    index = names_.insert(folder, byFolded);
  }
  const QString found = index->value(name.toCaseFolded());
  return found.isEmpty() ? exact : QDir::cleanPath(folder + QLatin1Char('/') + found);
}

QString AlbumSources::file(const QString& stored) const {
  if (stored.isEmpty()) return {};
  const QString resolved = resolveInAlbum(stored);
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
