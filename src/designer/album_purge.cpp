#include "designer/album_purge.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "album_files/album_path.h"
#include "album_files/atomic_file.h"
#include "album_files/beneath_folder.h"
#include "platform/path_within.h"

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

bool purged(const QString& name) {
  return name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ||
         name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive);
}

// "DATA" listed beneath the album folder's descriptor, where the removals go;
// false when `programFolder` is not the album folder of this run.
bool listBeneath(const QString& programFolder, Snapshot& s) {
  const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot();
  if (!root || !root->isOpen() || root->path() != QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath()))
    return false;
  const std::optional<QByteArray> relative = root->below(s.folder);
  if (!relative) return false;
  const int fd = root->openFolder(*relative, O_RDONLY);
  if (fd < 0) {
    s.outside = errno == EXDEV;  // the kernel refuses a "DATA" that leads out
    return true;
  }
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return true;
  }
  while (const dirent* e = ::readdir(d)) {
    const QString name = QFile::decodeName(e->d_name);
    if (!purged(name)) continue;
    // Regular files and links (a broken link too), never folders.
    struct stat st;
    if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
      s.names << name;
  }
  ::closedir(d);
  std::sort(s.names.begin(), s.names.end());
  return true;
}

}  // namespace

void prepare(const QString& programFolder) {
  Snapshot& s = snapshot();
  s = Snapshot{};
  s.folder = AlbumPath::resolve(programFolder, QStringLiteral("\\DATA"));
  s.album = QFileInfo(programFolder).canonicalFilePath();
  if (listBeneath(programFolder, s)) {
    PurgeIndex = 0;
    PurgeCount = int(s.names.size());
    return;
  }
  const QString data = QFileInfo(s.folder).canonicalFilePath();
  if (!data.isEmpty() && (data == s.album || !PathWithin(s.album, data))) {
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
  // Beneath the album folder's descriptor the kernel refuses a "DATA" that
  // leads out; elsewhere it is looked at by name.
  const QString file = s.folder + QLatin1Char('/') + s.names.value(PurgeIndex);
  const QString folder = QFileInfo(s.folder).canonicalFilePath();
  const bool inside = AtomicFile::beneathAlbum(file) || (folder != s.album && PathWithin(s.album, folder));
  if (inside && PurgeIndex >= 0 && PurgeIndex < s.names.size()) {
    // Removes the entry itself: a link goes as a link. A file that cannot be
    // deleted is skipped.
    AtomicFile::remove(file);
  }
  ++PurgeIndex;
  if (PurgeIndex >= PurgeCount) PurgeCount = 0;
}

}  // namespace AlbumPurge
