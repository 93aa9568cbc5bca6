#include "builder/album_sources.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "album_files/beneath_folder.h"
#include "album_files/folder_index.h"
#include "platform/path_within.h"

namespace {

QString clean(const QString& folder) {
  if (folder.isEmpty()) return QStringLiteral("/");
  return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QStringList namesOf(const QString& cleanPath) { return cleanPath.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

QString pathOf(const QStringList& names) { return QLatin1Char('/') + names.join(QLatin1Char('/')); }

QByteArray joined(const QByteArray& folder, const QString& name) {
  const QByteArray native = QFile::encodeName(name);
  return folder.isEmpty() ? native : folder + '/' + native;
}

QString joined(const QString& folder, const QString& name) {
  return folder == QLatin1String("/") ? QLatin1Char('/') + name : folder + QLatin1Char('/') + name;
}

// Whether a stored path names no file at all: nothing, a folder by its form
// ("\", "\data\", "..").
bool namesNoFile(const QString& stored) {
  const qsizetype cut = qMax(stored.lastIndexOf(QLatin1Char('\\')), stored.lastIndexOf(QLatin1Char('/')));
  const QStringView last = QStringView(stored).mid(cut + 1);
  return last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..");
}

// What stands at `relative` below the folder, looked at beneath it (links
// followed while they stay inside): 0 and its mode, or the reason it cannot
// be reached (errno).
int lookAt(const BeneathFolder& root, const QByteArray& relative, mode_t& mode) {
  if (!root.isOpen() || relative.isEmpty()) return ENOENT;
  const int fd = root.open(relative, O_PATH);
  if (fd < 0) return errno == ENOTDIR ? ENOENT : errno;
  struct stat st;
  const int error = ::fstat(fd, &st) == 0 ? 0 : errno;
  ::close(fd);
  if (!error) mode = st.st_mode;
  return error;
}

// 0 for a regular file at `relative`, else why it is none.
int regularAt(const BeneathFolder& root, const QByteArray& relative) {
  mode_t mode = 0;
  const int error = lookAt(root, relative, mode);
  if (error) return error;
  if (S_ISREG(mode)) return 0;
  return S_ISDIR(mode) ? EISDIR : EINVAL;
}

// Whether the entry `relative` itself (a link as a link) is in its folder,
// that folder reached beneath the root.
bool entryStands(const BeneathFolder& root, const QByteArray& relative) {
  const qsizetype slash = relative.lastIndexOf('/');
  const int dir = root.openFolder(slash < 0 ? QByteArray() : relative.first(slash));
  if (dir < 0) return false;
  struct stat st;
  const bool there = ::fstatat(dir, relative.constData() + slash + 1, &st, AT_SYMLINK_NOFOLLOW) == 0;
  ::close(dir);
  return there;
}

}  // namespace

LeftOut::Reason LeftOut::reasonOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return Missing;
    case ELOOP: return LinkLoop;
    case EINVAL:
    case EISDIR: return NotRegular;
    case EXDEV: return LinkOut;
    default: return Unreadable;
  }
}

struct AlbumSources::Resolved {
  QString path;         // as the album folder spells it
  QByteArray relative;  // below the album folder
};

AlbumSources::AlbumSources(const QString& albumFolder, const QString& mediaBase)
    : album_(clean(albumFolder)), mediaBase_(mediaBase.isEmpty() ? QString() : clean(mediaBase)) {
  root_ = std::make_unique<BeneathFolder>(album_);
  topNames_ = namesOf(album_);
  if (!root_->realPath().isEmpty() && root_->realPath() != album_) realTopNames_ = namesOf(root_->realPath());
  if (mediaBase_.isEmpty()) {
    mountRoot_ = QStorageInfo(album_).rootPath();
    if (!mountRoot_.isEmpty()) mountRoot_ = clean(mountRoot_);
  }
}

AlbumSources::~AlbumSources() = default;

QStringList AlbumSources::joinedNames(const QString& base, const QString& stored) {
  QStringList names = namesOf(base);
  QString path = stored;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".")) continue;
    if (part == QLatin1String("..")) {
      if (!names.isEmpty()) names.removeLast();
      continue;
    }
    names << part;
  }
  return names;
}

bool AlbumSources::belowAlbum(const QStringList& names, QStringList& rest, qsizetype& topLength) const {
  for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
    for (const QStringList* top : {&topNames_, &realTopNames_}) {
      if ((top == &realTopNames_ && top->isEmpty()) || names.size() < top->size()) continue;
      bool same = true;
      for (qsizetype i = 0; same && i < top->size(); ++i) same = names[i].compare((*top)[i], cs) == 0;
      if (!same) continue;
      rest = names.mid(top->size());
      topLength = top->size();
      return true;
    }
  return false;
}

// The entry of the folder `folder` (below the album folder) named `name`
// without regard to case, as AlbumPath finds it: the exact name when
// something is there, else the first match in name order, a file before a
// folder unless `folderOnly`. Where `folderOnly` finds no folder, what is
// there all the same (a link that leads out, a file), so that the look at it
// tells why it is none. Empty when nothing matches.
QString AlbumSources::entryOf(const QByteArray& folder, const QString& name, bool folderOnly) const {
  mode_t mode = 0;
  if (lookAt(*root_, joined(folder, name), mode) == 0 && (!folderOnly || S_ISDIR(mode))) return name;
  const int fd = root_->openFolder(folder, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return {};
  const QList<FolderIndex::Name> names = FolderIndex::namesFolding(fd, name.toCaseFolded());
  ::close(fd);
  QString file, subfolder;  // the first of each in name order
  for (const FolderIndex::Name& n : names) {
    // A link counts as what it leads to beneath the album folder.
    bool isFolder = n.kind == FolderIndex::Kind::Folder;
    if (n.kind == FolderIndex::Kind::Unknown) isFolder = lookAt(*root_, joined(folder, n.name), mode) == 0 && S_ISDIR(mode);
    QString& slot = isFolder ? subfolder : file;
    if (slot.isEmpty()) slot = n.name;
  }
  if (folderOnly) return subfolder.isEmpty() ? file : subfolder;
  return file.isEmpty() ? subfolder : file;
}

AlbumSources::Resolved AlbumSources::resolve(const QStringList& rest, bool lastIsFolder) const {
  Resolved r;
  r.path = album_;
  bool found = root_->isOpen();
  for (qsizetype i = 0; i < rest.size(); ++i) {
    QString name = rest[i];
    if (found) {
      const QString entry = entryOf(r.relative, name, lastIsFolder || i < rest.size() - 1);
      if (entry.isEmpty()) found = false;
      else name = entry;
    }
    r.path = joined(r.path, name);
    r.relative = joined(r.relative, name);
  }
  return r;
}

AlbumSources::Found AlbumSources::lookBelow(const QStringList& rest) const {
  Found f;
  if (rest.isEmpty()) {  // the album folder itself
    f.named = album_;
    f.error = EISDIR;
    f.reason = LeftOut::NotRegular;
    f.stands = true;
    return f;
  }
  const Resolved r = resolve(rest, false);
  f.named = r.path;
  f.error = regularAt(*root_, r.relative);
  if (f.error == 0) {
    f.file = r.path;
    f.target = relative(r.path);
    f.stands = true;
    return f;
  }
  f.reason = LeftOut::reasonOf(f.error);
  // Refused on the way there (a folder that leads out or round) is not
  // something standing at the place itself.
  f.stands = f.reason != LeftOut::Missing && entryStands(*root_, r.relative);
  return f;
}

AlbumSources::Found AlbumSources::lookNames(const QStringList& names) const {
  QStringList rest;
  qsizetype topLength = 0;
  if (belowAlbum(names, rest, topLength)) return lookBelow(rest);
  // Outside the album by its name: never looked at.
  Found f;
  f.named = pathOf(names);
  f.error = EXDEV;
  f.reason = LeftOut::Outside;
  return f;
}

AlbumSources::Found AlbumSources::find(const QString& stored) const {
  if (namesNoFile(stored)) return {};
  return lookNames(joinedNames(album_, stored));
}

AlbumSources::Found AlbumSources::findMedia(const QString& stored) const {
  if (mediaBase_.isEmpty()) return asWritten(stored);
  if (namesNoFile(stored)) return {};
  return lookNames(joinedNames(mediaBase_, stored));
}

AlbumSources::Found AlbumSources::asWritten(const QString& stored) const {
  if (namesNoFile(stored)) return {};
  // A drive letter names the root of the disc.
  const bool drive = stored.size() >= 2 && stored[1] == QLatin1Char(':') && stored[0].unicode() < 0x80 &&
                     stored[0].isLetter();
  const QString path = drive ? stored.mid(2) : stored;
  std::optional<Found> standing;  // the first place looked at where something stands
  // From a root: only a place below the album folder is looked at.
  const auto from = [&](const QString& root) -> std::optional<Found> {
    const QStringList rootNames = namesOf(root);
    const QStringList names = joinedNames(root, path);
    QStringList rest;
    qsizetype topLength = 0;
    if (!belowAlbum(names, rest, topLength)) return std::nullopt;
    Found f = lookBelow(rest);
    if (f.file.isEmpty()) {
      if (f.stands && !standing) standing = f;
      return std::nullopt;
    }
    // The copy lands below the output as the file lies below the root.
    const QStringList below = namesOf(f.file).mid(topNames_.size());
    const QStringList target = topLength >= rootNames.size()
                                   ? names.mid(rootNames.size(), topLength - rootNames.size()) + below
                                   : below.mid(rootNames.size() - topLength);
    f.target = target.join(QLatin1Char('/'));
    return f;
  };
  // A full path into the album folder, then the root of its file system.
  if (std::optional<Found> f = from(QStringLiteral("/"))) return *f;
  if (!mountRoot_.isEmpty() && mountRoot_ != QLatin1String("/"))
    if (std::optional<Found> f = from(mountRoot_)) return *f;
  // The album folder itself (a copy, or a disc that holds the album at its root).
  Found f = lookNames(joinedNames(album_, path));
  if (f.file.isEmpty() && standing) return *standing;
  return f;
}

void AlbumSources::leaveOut(const Found& found) const {
  if (found.named.isEmpty() || !found.file.isEmpty()) return;
  if (std::any_of(leftOut_.cbegin(), leftOut_.cend(), [&](const LeftOut& l) { return l.file == found.named; }))
    return;
  leftOut_.push_back({found.named, found.reason, found.error});
}

QString AlbumSources::relative(const QString& file) const {
  const QString path = QDir::cleanPath(file);
  if (!PathWithin(album_, path) || path == album_) return {};
  return album_ == QLatin1String("/") ? path.mid(1) : path.mid(album_.size() + 1);
}

int AlbumSources::openData(Resolved& data) const {
  data = resolve({QStringLiteral("data")}, true);
  if (!root_->isOpen()) {
    errno = ENOENT;
    return -1;
  }
  return root_->openFolder(data.relative, O_RDONLY | O_NONBLOCK);
}

QString AlbumSources::dataFolder() const {
  Resolved data;
  const int fd = openData(data);
  if (fd < 0) return {};
  ::close(fd);
  return data.path;
}

std::vector<AlbumSources::DataEntry> AlbumSources::dataEntries(const QStringList& suffixes, Found* folder) const {
  std::vector<DataEntry> entries;
  Resolved data;
  const int fd = openData(data);
  if (fd < 0) {
    if (folder) {
      folder->named = data.path;
      folder->error = errno == ENOTDIR ? ENOENT : errno;
      folder->reason = LeftOut::reasonOf(folder->error);
      folder->stands = folder->reason != LeftOut::Missing && entryStands(*root_, data.relative);
    }
    return entries;
  }
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return entries;
  }
  while (const dirent* e = ::readdir(dir)) {
    const QString name = QFile::decodeName(e->d_name);
    if (name == QLatin1String(".") || name == QLatin1String("..")) continue;
    if (std::none_of(suffixes.cbegin(), suffixes.cend(), [&](const QString& suffix) {
          return name.size() >= suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive);
        }))
      continue;
    DataEntry entry;
    entry.name = name;
    Found& f = entry.found;
    const QByteArray relative = joined(data.relative, name);
    f.named = joined(data.path, name);
    f.error = regularAt(*root_, relative);
    if (f.error == 0) {
      f.file = f.named;
      f.target = this->relative(f.named);
    } else {
      f.reason = LeftOut::reasonOf(f.error);
    }
    f.stands = f.error == 0 || (f.reason != LeftOut::Missing && entryStands(*root_, relative));
    entries.push_back(std::move(entry));
  }
  ::closedir(dir);
  return entries;
}

void AlbumSources::leaveOutData(const QStringList& suffixes) const {
  Found folder;
  for (const DataEntry& e : dataEntries(suffixes, &folder))
    // A folder that happens to carry such a name holds no text.
    if (e.found.file.isEmpty() && e.found.stands && e.found.error != EISDIR) leaveOut(e.found);
  if (folder.stands) leaveOut(folder);
}

QStringList AlbumSources::dataNames(const QStringList& suffixes) const {
  QStringList names;
  for (const DataEntry& e : dataEntries(suffixes, nullptr))
    if (!e.found.file.isEmpty()) names << e.name;
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}
