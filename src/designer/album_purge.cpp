#include "designer/album_purge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/album_path.h"

int PurgeCount = 0;
int PurgeIndex = 0;

namespace AlbumPurge {

namespace {

struct Snapshot {
  QString album;   // the album folder, links followed
  QString folder;  // the "DATA" folder
  QStringList names;
  bool outside = false;
};

Snapshot& snapshot() {
  static Snapshot s;
  return s;
}

bool within(const QString& root, const QString& path) {
  return !root.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

void prepare(const QString& programFolder) {
  Snapshot& s = snapshot();
  s = Snapshot{};
  s.folder = AlbumPath::resolve(programFolder, QStringLiteral("\\DATA"));
  s.album = QFileInfo(programFolder).canonicalFilePath();
  const QString data = QFileInfo(s.folder).canonicalFilePath();
  if (!data.isEmpty() && !within(s.album, data)) {
    s.outside = true;
  } else if (!data.isEmpty()) {
    const QDir dir(s.folder);
    // Regular files and links (a broken link too), never folders.
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.txt"), QStringLiteral("*.ini")},
                          QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries)
      if (entry.isSymLink() || entry.isFile()) s.names << entry.fileName();
  }
  PurgeIndex = 0;
  PurgeCount = int(s.names.size());
}

const QStringList& files() { return snapshot().names; }

bool leadsOutside() { return snapshot().outside; }

QString outsideMessage() {
  return QStringLiteral("“DATA”文件夹指向相册文件夹以外，其中的连接设置及共享文本没有删除。");
}

void step() {
  const Snapshot& s = snapshot();
  // "DATA" must still be the album's own folder when the file goes.
  const bool inside = within(s.album, QFileInfo(s.folder).canonicalFilePath());
  if (inside && PurgeIndex >= 0 && PurgeIndex < s.names.size()) {
    // Removes the entry itself: a link goes as a link. A file that cannot be
    // deleted is skipped.
    QFile::remove(s.folder + QLatin1Char('/') + s.names.at(PurgeIndex));
  }
  ++PurgeIndex;
  if (PurgeIndex >= PurgeCount) PurgeCount = 0;
}

}  // namespace AlbumPurge
