#include "builder/album_sources.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "album_files/album_path.h"
#include "platform/path_within.h"

namespace {

QString clean(const QString& folder) {
  if (folder.isEmpty()) return QStringLiteral("/");
  return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

}  // namespace

AlbumSources::AlbumSources(const QString& albumFolder, const QString& mediaBase)
    : album_(clean(albumFolder)), mediaBase_(mediaBase) {
  albumCanonical_ = QFileInfo(album_).canonicalFilePath();
  if (albumCanonical_.isEmpty()) albumCanonical_ = album_;
  if (mediaBase_.isEmpty()) {
    mountRoot_ = QStorageInfo(album_).rootPath();
    if (!mountRoot_.isEmpty()) mountRoot_ = clean(mountRoot_);
  }
}

void AlbumSources::noteOutside(const QString& resolved) const {
  const QFileInfo info(resolved);
  if (!info.isFile()) return;
  const QString real = info.canonicalFilePath();
  if (!real.isEmpty() && !leftOut_.contains(real)) leftOut_ << real;
}

void AlbumSources::leaveOutDataOutside(const QStringList& suffixes) const {
  const QString resolved = AlbumPath::resolve(album_, QStringLiteral("\\data"));
  const QFileInfo folder(resolved);
  if (!folder.isDir() || !dataFolder().isEmpty()) return;
  const QFileInfoList entries = QDir(resolved).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& e : entries)
    for (const QString& suffix : suffixes)
      if (e.fileName().endsWith(suffix, Qt::CaseInsensitive)) {
        noteOutside(e.absoluteFilePath());
        break;
      }
}

bool AlbumSources::inside(const QString& resolved) const {
  if (resolved == album_ || !PathWithin(album_, resolved)) return false;
  const QFileInfo info(resolved);
  if (!info.isFile()) return false;
  const QString canonical = info.canonicalFilePath();
  return !canonical.isEmpty() && canonical != albumCanonical_ && PathWithin(albumCanonical_, canonical);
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
  if (inside(resolved)) return resolved;
  noteOutside(resolved);
  return {};
}

QString AlbumSources::mediaFile(const QString& stored) const {
  if (stored.isEmpty()) return {};
  if (mediaBase_.isEmpty()) return asWritten(stored).file;
  const QString resolved = AlbumPath::resolve(mediaBase_, stored);
  if (inside(resolved)) return resolved;
  noteOutside(resolved);
  return {};
}

AlbumSources::Found AlbumSources::asWritten(const QString& stored) const {
  // A drive letter names the root of the disc.
  const bool drive = stored.size() >= 2 && stored[1] == QLatin1Char(':') && stored[0].unicode() < 0x80 &&
                     stored[0].isLetter();
  const QString path = drive ? stored.mid(2) : stored;
  QString joined = path;
  joined.replace(QLatin1Char('\\'), QLatin1Char('/'));
  joined = QDir::cleanPath(QLatin1Char('/') + joined);
  if (joined == QLatin1String("/")) return {};
  const auto below = [](const QString& root, const QString& file) {
    return root == QLatin1String("/") ? file.mid(1) : file.mid(root.size() + 1);
  };
  QString outside;
  // A full path into the album folder, then the root of its file system.
  for (const QString& root : {QStringLiteral("/"), mountRoot_}) {
    if (root.isEmpty()) continue;
    if (root == QLatin1String("/") && !PathWithin(album_, joined)) continue;
    const QString resolved = AlbumPath::resolve(root, path);
    if (inside(resolved)) return {resolved, below(root, QDir::cleanPath(resolved))};
    if (outside.isEmpty() && QFileInfo(resolved).isFile()) outside = resolved;
  }
  // The album folder itself (a copy, or a disc that holds the album at its root).
  const QString resolved = resolveInAlbum(path);
  if (inside(resolved)) return {resolved, relative(resolved)};
  noteOutside(outside.isEmpty() ? resolved : outside);
  return {};
}

QString AlbumSources::relative(const QString& file) const {
  const QString path = QDir::cleanPath(file);
  if (!PathWithin(album_, path) || path == album_) return {};
  return album_ == QLatin1String("/") ? path.mid(1) : path.mid(album_.size() + 1);
}

QString AlbumSources::dataFolder() const {
  const QString resolved = AlbumPath::resolve(album_, QStringLiteral("\\data"));
  const QFileInfo info(resolved);
  if (!info.isDir() || !PathWithin(album_, resolved)) return {};
  const QString canonical = info.canonicalFilePath();
  if (canonical.isEmpty() || !PathWithin(albumCanonical_, canonical)) return {};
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
