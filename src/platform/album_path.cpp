#include "platform/album_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QThread>
#include <mutex>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/beneath_folder.h"
#include "platform/error.h"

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

// Whether components() would be empty (only separators and "."), without
// making them.
bool namesNothing(QStringView stored) {
  qsizetype length = 0;  // of the current component
  bool dot = false;      // the current component is "."
  for (const QChar c : stored) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('/')) {
      if (length > 0 && !dot) return false;
      length = 0;
      dot = false;
      continue;
    }
    dot = length == 0 && c == QLatin1Char('.');
    ++length;
  }
  return length == 0 || dot;
}

bool hasDrive(const QString& stored) {
  return stored.size() >= 2 && stored[1] == QLatin1Char(':') && stored[0].unicode() < 0x80 && stored[0].isLetter();
}

// Is `path` the folder `root` or below it (both clean and absolute)?
bool within(const QString& root, const QString& path) {
  if (root.isEmpty()) return false;
  if (root == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
  return path == root || path.startsWith(root + QLatin1Char('/'));
}

// ---- the album of this run

struct Album {
  QString folder;     // clean absolute path
  QString mountRoot;  // root of the file system that holds it
  std::shared_ptr<const BeneathFolder> root;  // its descriptor
};
std::mutex& albumMutex() {
  static std::mutex m;
  return m;
}
Album& album() {
  static Album a;
  return a;
}
Album currentAlbum() {
  std::lock_guard lock(albumMutex());
  return album();
}

// ---- what a path names, looked at once per lookup scope

// What identifies one state of a folder: a name added, removed or renamed
// changes its modification time.
struct FolderStamp {
  quint64 dev = 0, ino = 0;
  qint64 sec = 0, nsec = 0;
  bool operator==(const FolderStamp&) const = default;
};

bool folderStampNow(const QString& dir, FolderStamp& out) {
  struct stat st;
  if (::stat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  out = {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
  return true;
}

enum class Kind { Missing, File, Folder, Other };  // File: a regular file; links followed

Kind kindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return Kind::File;
  return S_ISDIR(mode) ? Kind::Folder : Kind::Other;
}

Kind kindOfNow(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return Kind::Missing;
  return kindOfMode(st.st_mode);
}

// What `path` is as the album's readers reach it: beneath the album folder's
// descriptor (missing when it is named outside it or leads out); as it is
// while no album folder is known.
Kind kindInsideNow(const QString& path) {
  const std::shared_ptr<const BeneathFolder> root = albumRoot();
  if (!root) return kindOfNow(path);
  const std::optional<QByteArray> relative = root->below(path);
  if (!relative) return Kind::Missing;
  const int fd = root->open(*relative, O_PATH);
  if (fd < 0) return Kind::Missing;
  struct stat st;
  const Kind kind = ::fstat(fd, &st) == 0 ? kindOfMode(st.st_mode) : Kind::Missing;
  ::close(fd);
  return kind;
}

}  // namespace

struct LookupScope::Memo {
  int loopLevel = 0;  // the thread's event loops when the scope began
  QHash<QString, Kind> kinds;
  QHash<QString, Kind> kindsInside;  // what a path is beneath the album folder
  QHash<QString, std::optional<FolderStamp>> stamps;  // folder -> its stamp, if it is one
  QHash<QString, QString> resolved;  // base + '\0' + stored -> path
};

namespace {

thread_local LookupScope::Memo* t_memo = nullptr;

// The scope's memo, when it serves here (not in a nested event loop).
LookupScope::Memo* memo() {
  if (!t_memo) return nullptr;
  const QThread* thread = QThread::currentThread();
  return thread && thread->loopLevel() == t_memo->loopLevel ? t_memo : nullptr;
}

// What `look()` gives for `key`: looked at once per lookup scope (kept in the
// scope memo's `table`), every time outside a scope.
template <typename Value, typename Look>
Value lookedAtOnce(QHash<QString, Value> LookupScope::Memo::*table, const QString& key, const Look& look) {
  LookupScope::Memo* m = memo();
  if (!m) return look();
  QHash<QString, Value>& seen = m->*table;
  const auto it = seen.constFind(key);
  if (it != seen.cend()) return *it;
  const Value value = look();
  seen.insert(key, value);
  return value;
}

Kind kindOf(const QString& path) {
  return lookedAtOnce(&LookupScope::Memo::kinds, path, [&] { return kindOfNow(path); });
}

bool isFolder(const QString& path) { return kindOf(path) == Kind::Folder; }

Kind kindInside(const QString& path) {
  return lookedAtOnce(&LookupScope::Memo::kindsInside, path, [&] { return kindInsideNow(path); });
}

bool folderStamp(const QString& dir, FolderStamp& out) {
  LookupScope::Memo* m = memo();
  if (!m) return folderStampNow(dir, out);
  auto it = m->stamps.find(dir);
  if (it == m->stamps.end()) {
    FolderStamp s;
    it = m->stamps.insert(dir, folderStampNow(dir, s) ? std::optional<FolderStamp>(s) : std::nullopt);
  }
  if (!*it) return false;
  out = **it;
  return true;
}

// ---- folder indexes for lookups without regard to case

qint64 nowNs() {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// An index shows the folder for sure only when it was built well after the
// folder's last change: the kernel stamps times by its clock tick (a few ms),
// some file systems by whole seconds or two, so a change made in the same tick
// as the one before leaves the time as it was.
bool settledAt(const FolderStamp& s, qint64 builtNs) {
  const qint64 tick = s.nsec == 0 ? 2'000'000'000 : 20'000'000;
  return builtNs - (s.sec * 1'000'000'000 + s.nsec) > tick;
}

// The first file and the first folder (in name order) of each case-folded name.
struct FolderIndex {
  FolderStamp stamp;
  bool settled = false;  // see settledAt
  struct Names {
    QString file;
    QString folder;
  };
  QHash<QString, Names> names;
};

// A listed name and its case-folded form. Most names are plain ASCII, which
// takes neither the system's decoder nor Unicode's folding tables (a folder
// of a thousand photos is listed on the way to the first of them).
void foldedName(const char* raw, QString& name, QString& folded) {
  size_t length = 0;
  bool ascii = true, upper = false;
  for (; raw[length]; ++length) {
    const uchar c = uchar(raw[length]);
    ascii = ascii && c < 0x80;
    upper = upper || (c >= 'A' && c <= 'Z');
  }
  if (!ascii) {
    name = QFile::decodeName(raw);
    folded = name.toCaseFolded();
    return;
  }
  name = QString::fromLatin1(raw, qsizetype(length));
  folded = name;  // shared unless it has capitals
  if (!upper) return;
  for (QChar& c : folded)
    if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + ('a' - 'A'));
}

FolderIndex buildIndex(const QString& dir, const FolderStamp& stamp) {
  FolderIndex index;
  index.stamp = stamp;
  index.settled = settledAt(stamp, nowNs());
  // The names as the folder lists them, each entry's kind from the listing
  // where it tells (a link or an unknown kind is looked at: a link counts as
  // what it points to), without one system call per name.
  const QByteArray native = QFile::encodeName(dir);
  DIR* d = ::opendir(native.constData());
  if (!d) return index;
  while (const dirent* e = ::readdir(d)) {
    const char* raw = e->d_name;
    if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0))) continue;
    bool folder = e->d_type == DT_DIR;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st;
      folder = ::fstatat(::dirfd(d), raw, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    QString name, folded;
    foldedName(raw, name, folded);
    FolderIndex::Names& n = index.names[folded];
    QString& slot = folder ? n.folder : n.file;
    // The first in name order.
    if (slot.isEmpty() || name < slot) slot = name;
  }
  ::closedir(d);
  return index;
}

struct IndexCache {
  std::mutex mutex;
  QHash<QString, FolderIndex> folders;
};
IndexCache& indexCache() {
  static IndexCache* c = new IndexCache;  // outlives every static user
  return *c;
}
// Folders kept at once; more are dropped all together (an album has a few).
constexpr qsizetype kMaxIndexedFolders = 256;

// The entry of `dir` named `name` without regard to case: the exact name when
// it exists, else the first match in name order. A folder is taken only when
// `folderOnly`; otherwise a file wins over a folder of the same name.
QString findEntry(const QString& dir, const QString& name, bool folderOnly) {
  const Kind exact = kindOf(dir + QLatin1Char('/') + name);
  if (exact != Kind::Missing && (!folderOnly || exact == Kind::Folder)) return name;
  if (name == QLatin1String("..")) return {};
  FolderStamp stamp;
  if (!folderStamp(dir, stamp)) return {};
  const QString key = name.toCaseFolded();
  const auto pick = [&](const FolderIndex& index) -> QString {
    const auto it = index.names.constFind(key);
    if (it == index.names.cend()) return {};
    if (folderOnly || it->file.isEmpty()) return it->folder;
    return it->file;
  };
  IndexCache& cache = indexCache();
  {
    std::lock_guard lock(cache.mutex);
    const auto it = cache.folders.constFind(dir);
    if (it != cache.folders.cend() && it->settled && it->stamp == stamp) return pick(*it);
  }
  FolderIndex index = buildIndex(dir, stamp);
  const QString found = pick(index);
  if (!index.settled) return found;
  std::lock_guard lock(cache.mutex);
  if (cache.folders.size() >= kMaxIndexedFolders) cache.folders.clear();
  cache.folders.insert(dir, std::move(index));
  return found;
}

// Follows the components from `start` (an existing or missing folder). A ".."
// goes back one folder and stays at the root of the file system, as one does
// at the root of a drive: the path is always a clean one ("/etc", never
// "/../../etc"), so that what lies inside the album can be told from it.
QString resolveFrom(const QString& start, const QStringList& parts) {
  QString path = start;
  bool found = isFolder(path);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    const bool last = i == parts.size() - 1;
    if (part == QLatin1String("..")) {
      if (path == QLatin1String("/")) continue;
      path = QDir::cleanPath(path + QStringLiteral("/.."));
      found = isFolder(path);
      continue;
    }
    QString name = part;
    if (found) {
      const QString entry = findEntry(path, part, !last);
      if (entry.isEmpty()) found = false;
      else name = entry;
    }
    // A clean absolute path and a name that is neither empty, "." nor "..":
    // clean as they stand.
    if (path == QLatin1String("/")) path = QLatin1Char('/') + name;
    else if (path.startsWith(QLatin1Char('/'))) path += QLatin1Char('/') + name;
    else path = QDir::cleanPath(path + QLatin1Char('/') + name);
  }
  return path;
}

// A stored path of a CD album (no base folder).
QString resolveAsWritten(const QString& stored) {
  const QStringList parts = components(hasDrive(stored) ? stored.mid(2) : stored);
  const Album a = currentAlbum();
  if (a.folder.isEmpty()) return resolveFrom(QStringLiteral("/"), parts);
  if (parts.isEmpty()) return a.folder;
  // A full path into the album (the project file of a CD album is named so)
  // or onto the album's own file system. What is there but outside the album
  // folder is passed over, as the builder passes it over: the album's own
  // copy, if any, is the file.
  const QString full = QDir::cleanPath(QLatin1Char('/') + parts.join(QLatin1Char('/')));
  if (within(a.folder, full)) return resolveFrom(QStringLiteral("/"), parts);
  if (a.mountRoot != QLatin1String("/") && within(a.mountRoot, full)) {
    const QString path = resolveFrom(QStringLiteral("/"), parts);
    if (kindInside(path) != Kind::Missing) return path;
  }
  const QString fromRoot = resolveFrom(a.mountRoot, parts);
  if (kindInside(fromRoot) != Kind::Missing) return fromRoot;
  return resolveFrom(a.folder, parts);
}

}  // namespace

void setAlbumFolder(const QString& folder, const QString& mountRoot) {
  Album a;
  if (!folder.isEmpty()) {
    a.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    a.mountRoot = mountRoot.isEmpty() ? QStorageInfo(a.folder).rootPath()
                                      : QDir::cleanPath(QFileInfo(mountRoot).absoluteFilePath());
    if (a.mountRoot.isEmpty()) a.mountRoot = QStringLiteral("/");
    a.root = std::make_shared<const BeneathFolder>(a.folder);
  }
  std::lock_guard lock(albumMutex());
  album() = a;
}

QString albumFolder() { return currentAlbum().folder; }

std::shared_ptr<const BeneathFolder> albumRoot() {
  std::lock_guard lock(albumMutex());
  Album& a = album();
  if (a.folder.isEmpty()) return nullptr;
  // A folder that could not be opened when it was set (not made yet).
  if (!a.root || !a.root->isOpen()) a.root = std::make_shared<const BeneathFolder>(a.folder);
  return a.root;
}

LookupScope::LookupScope() : memo_(new Memo), previous_(nullptr) {
  const QThread* thread = QThread::currentThread();
  memo_->loopLevel = thread ? thread->loopLevel() : 0;
  // The memo of an outer scope is set aside while this one lives.
  previous_ = t_memo;
  t_memo = memo_;
}

LookupScope::~LookupScope() {
  t_memo = previous_;
  delete memo_;
}

QString resolve(const QString& base, const QString& stored) {
  const auto lookUp = [&] {
    if (base.isEmpty()) return resolveAsWritten(stored);
    return resolveFrom(QDir::cleanPath(base), components(stored));
  };
  return lookedAtOnce(&LookupScope::Memo::resolved, base + QChar(0) + stored, lookUp);
}

bool fileExists(const QString& base, const QString& stored) { return !existingFile(base, stored).isEmpty(); }

QString existingFile(const QString& base, const QString& stored) {
  if (namesNothing(stored)) return {};
  QString path = resolve(base, stored);
  return kindInside(path) == Kind::File ? path : QString();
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

namespace {

[[noreturn]] void refuseWrite(const QString& file, const QString& real) {
  throw Error(QStringLiteral("Unable to write to %1: it leads out of the album folder to %2")
                  .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(real)));
}

}  // namespace

bool liesInside(const QString& file) { return albumFolder().isEmpty() || kindInside(file) != Kind::Missing; }

namespace {

// The album folder's descriptor, when one is open.
std::shared_ptr<const BeneathFolder> openRoot() {
  std::shared_ptr<const BeneathFolder> root = albumRoot();
  return root && root->isOpen() ? root : nullptr;
}

// Refuses a write of `relative` (below `root`) that leads out of it, as the
// save would find it (AtomicFile: beneath the descriptor).
void checkBeneath(const QString& file, const BeneathFolder& root, const QByteArray& relative) {
  const AtomicFile::Place place = AtomicFile::placeBeneath(root, relative);
  if (place.leadsOut())
    throw Error(QStringLiteral("Unable to write to %1: %2").arg(QDir::toNativeSeparators(file), place.leadsOutText()));
}

}  // namespace

void checkWriteInside(const QString& file) {
  if (file.isEmpty()) return;
  const std::shared_ptr<const BeneathFolder> root = openRoot();
  if (!root) return;
  const std::optional<QByteArray> relative = root->below(file);
  if (!relative) refuseWrite(file, QDir::cleanPath(QFileInfo(file).absoluteFilePath()));
  checkBeneath(file, *root, *relative);
}

void checkChosenWrite(const QString& file) {
  if (file.isEmpty()) return;
  const std::shared_ptr<const BeneathFolder> root = openRoot();
  if (!root) return;
  // A place outside the album (or the album folder itself, which no save takes).
  const std::optional<QByteArray> relative = root->below(file);
  if (!relative) return;
  checkBeneath(file, *root, *relative);
}

}  // namespace AlbumPath
