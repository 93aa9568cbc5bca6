#include "platform/album_path.h"

#include <QDir>
#include <QFileInfo>

namespace AlbumPath {

namespace {

// The components of a stored path: backslashes and slashes separate, empty
// components and "." are dropped.
QStringList components(const QString& stored) {
  QString s = stored;
  s.replace(QLatin1Char('\\'), QLatin1Char('/'));
  QStringList parts = s.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  parts.removeAll(QStringLiteral("."));
  return parts;
}

bool hasDrive(const QString& stored) {
  return stored.size() >= 2 && stored[1] == QLatin1Char(':') && stored[0].unicode() < 0x80 && stored[0].isLetter();
}

// The entry of `dir` named `name` without regard to case: the exact name when
// it exists, else the first match in name order. A folder is taken only when
// `folderOnly`; otherwise a file wins over a folder of the same name.
QString findEntry(const QString& dir, const QString& name, bool folderOnly) {
  const QFileInfo exact(dir + QLatin1Char('/') + name);
  if (exact.exists() && (!folderOnly || exact.isDir())) return name;
  if (name == QLatin1String("..")) return {};
  const QDir::Filters filter =
      (folderOnly ? QDir::Dirs : QDir::Dirs | QDir::Files) | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  QString folder;
  const QFileInfoList entries = QDir(dir).entryInfoList(filter, QDir::Name);
  for (const QFileInfo& e : entries) {
    if (e.fileName().compare(name, Qt::CaseInsensitive) != 0) continue;
    if (!e.isDir()) return e.fileName();
    if (folder.isEmpty()) folder = e.fileName();
  }
  return folder;
}

// Is `path` the folder `root` or below it (both clean and absolute)?
bool within(const QString& root, const QString& path) {
  if (root == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
  return path == root || path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

QString resolve(const QString& base, const QString& stored) {
  // Without a base folder the path is used as written, from the root of the
  // file system; a drive letter names that root.
  QString path = base.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(base);
  const QStringList parts = components(base.isEmpty() && hasDrive(stored) ? stored.mid(2) : stored);
  bool found = QFileInfo(path).isDir();
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    const bool last = i == parts.size() - 1;
    QString name = part;
    if (found) {
      const QString entry = findEntry(path, part, !last);
      if (entry.isEmpty()) found = false;
      else name = entry;
    }
    path = QDir::cleanPath(path + QLatin1Char('/') + name);
  }
  return path;
}

bool fileExists(const QString& base, const QString& stored) {
  if (components(stored).isEmpty()) return false;
  return QFileInfo(resolve(base, stored)).isFile();
}

QString toStored(const QString& albumFolder, const QString& file) {
  if (albumFolder.isEmpty() || file.isEmpty()) return {};
  const auto relative = [](const QString& root, const QString& path) -> QString {
    if (root.isEmpty() || path.isEmpty() || path == root || !within(root, path)) return {};
    QString rel = QDir(root).relativeFilePath(path);
    return QLatin1Char('\\') + rel.replace(QLatin1Char('/'), QLatin1Char('\\'));
  };
  const QString stored =
      relative(QDir::cleanPath(QFileInfo(albumFolder).absoluteFilePath()), QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
  if (!stored.isEmpty()) return stored;
  // The same folders reached through symbolic links.
  return relative(QFileInfo(albumFolder).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
}

bool staysInside(const QString& albumFolder, const QString& stored) {
  const QString root = QDir::cleanPath(QFileInfo(albumFolder).absoluteFilePath());
  const QString joined = QDir::cleanPath(root + QLatin1Char('/') + components(stored).join(QLatin1Char('/')));
  return joined != root && within(root, joined);
}

}  // namespace AlbumPath
