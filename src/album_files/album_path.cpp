#include "album_files/album_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>

#include "album_files/album_move.h"
#include "album_files/atomic_file.h"
#include "album_files/beneath_folder.h"
#include "album_files/folder_index.h"
#include "album_files/folder_watch.h"
#include "platform/error.h"
#include "platform/path_within.h"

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


// ---- the album of this run

struct Album {
  QString folder;     // clean absolute path
  QString mountRoot;  // root of the file system that holds it
  std::shared_ptr<const BeneathFolder> root;  // its descriptor
};
std::mutex& albumMutex() {
  static std::mutex* m = new std::mutex;  // outlives threads that read ahead
  return *m;
}
Album& album() {
  static Album* a = new Album;  // outlives threads that read ahead
  return *a;
}
std::atomic<quint64> rootChanges{1};
Album currentAlbum() {
  std::lock_guard lock(albumMutex());
  return album();
}

// ---- what a path names, looked at once per lookup scope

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
  // From the folders' indexes while their watch says they are current.
  switch (FolderIndex::kindBeneath(root, *relative)) {
    case FolderIndex::Entry::Missing: return Kind::Missing;
    case FolderIndex::Entry::File: return Kind::File;
    case FolderIndex::Entry::Folder: return Kind::Folder;
    case FolderIndex::Entry::Other: return Kind::Other;
  }
  return Kind::Missing;
}

}  // namespace

struct LookupScope::Memo {
  FolderWatch::Moment moment;  // the watch read once for the run
  int loopLevel = 0;  // the thread's event loops when the scope began
  QHash<QString, Kind> kinds;
  QHash<QString, Kind> kindsInside;  // what a path is beneath the album folder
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

// ---- names looked up without regard to case

// How the folders of one lookup are reached: beneath the album folder's
// descriptor (`root`), or by their paths (null) where no album folder holds
// them.
using Root = std::shared_ptr<const BeneathFolder>;

Kind kindAt(const Root& root, const QString& path) { return root ? kindInside(path) : kindOf(path); }

// `name` in the folder `dir` (a clean path; a name that is neither empty,
// "." nor "..").
QString joined(const QString& dir, const QString& name) {
  if (dir == QLatin1String("/")) return QLatin1Char('/') + name;
  if (dir.startsWith(QLatin1Char('/'))) return dir + QLatin1Char('/') + name;
  return QDir::cleanPath(dir + QLatin1Char('/') + name);
}

// The entry of the folder `dir` named `name` without regard to case: the
// exact name when it exists, else the first match in name order. A folder is
// taken only when `folderOnly`; otherwise a file wins over a folder of the
// same name. `folding(folded, listed)` gives the folder's names of that
// case-folded form from its index (FolderIndex), listed once, not per
// lookup; `listed` false: it cannot be listed.
template <typename Folding>
QString findEntry(const Root& root, const QString& dir, const QString& name, bool folderOnly, const Folding& folding) {
  const Kind exact = kindAt(root, joined(dir, name));
  if (exact != Kind::Missing && (!folderOnly || exact == Kind::Folder)) return name;
  if (name == QLatin1String("..")) return {};
  bool listed = false;
  const QList<FolderIndex::Name> names = folding(name.toCaseFolded(), listed);
  if (!listed) return {};
  QString file, folder;  // the first of each in name order
  for (const FolderIndex::Name& n : names) {
    // A link counts as what it leads to (beneath the album folder: a link
    // that leads out is no folder).
    const bool isFolder = n.kind == FolderIndex::Kind::Unknown ? kindAt(root, joined(dir, n.name)) == Kind::Folder
                                                               : n.kind == FolderIndex::Kind::Folder;
    QString& slot = isFolder ? folder : file;
    if (slot.isEmpty()) slot = n.name;
  }
  return folderOnly || file.isEmpty() ? folder : file;
}

// Follows the components from `start` (an existing or missing folder) by
// their paths. A ".." goes back one folder and stays at the root of the file
// system, as one does at the root of a drive: the path is always a clean one
// ("/etc", never "/../../etc"), so that what lies inside the album can be
// told from it.
QString resolveByPath(const QString& start, const QStringList& parts) {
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
      const QString entry = findEntry(nullptr, path, part, !last, [&](const QString& folded, bool& listed) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
        listed = fd >= 0;
        if (!listed) return QList<FolderIndex::Name>();
        QList<FolderIndex::Name> names = FolderIndex::namesFolding(fd, folded);
        ::close(fd);
        return names;
      });
      if (entry.isEmpty()) found = false;
      else name = entry;
    }
    path = joined(path, name);
  }
  return path;
}

// Follows `names` (neither "." nor "..") from `top`, the album folder as the
// lookup names it: each folder on the way opened and listed beneath the
// album folder's descriptor, never by its path.
QString resolveBeneath(const Root& root, const QString& top, const QStringList& names) {
  QString path = top;
  QByteArray relative;  // of `path`, below the album folder
  bool found = root->isOpen();
  for (qsizetype i = 0; i < names.size(); ++i) {
    QString name = names[i];
    if (found) {
      const QString entry = findEntry(root, path, name, i < names.size() - 1, [&](const QString& folded, bool& listed) {
        return FolderIndex::namesBeneath(root, relative, folded, listed);
      });
      if (entry.isEmpty()) found = false;
      else name = entry;
    }
    path = joined(path, name);
    if (!relative.isEmpty()) relative += '/';
    relative += QFile::encodeName(name);
  }
  return path;
}

// A lookup from the album folder, a folder in it, or a folder that holds it
// (the root of its disc, "/"): the stored path is joined to `start` by name
// (a ".." goes back one name, never above "/"). What that names in the album
// folder (whatever the case of the names on the way to it) is looked up
// beneath the album folder's descriptor; what it names elsewhere is missing as
// it stands, looked at nowhere. Nothing for a lookup from another folder.
std::optional<QString> resolveForAlbum(const Root& root, const QString& start, const QStringList& parts) {
  QStringList tops{root->path()};
  if (!root->realPath().isEmpty() && root->realPath() != root->path()) tops << root->realPath();
  if (std::none_of(tops.cbegin(), tops.cend(),
                   [&](const QString& top) { return PathWithin(top, start) || PathWithin(start, top); }))
    return std::nullopt;
  QStringList names = start.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    if (part != QLatin1String("..")) names << part;
    else if (!names.isEmpty()) names.removeLast();
  }
  for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
    for (const QString& top : std::as_const(tops)) {
      const QStringList topNames = top.split(QLatin1Char('/'), Qt::SkipEmptyParts);
      if (names.size() < topNames.size()) continue;
      bool same = true;
      for (qsizetype i = 0; same && i < topNames.size(); ++i) same = names[i].compare(topNames[i], cs) == 0;
      if (same) return resolveBeneath(root, top, names.mid(topNames.size()));
    }
  return QLatin1Char('/') + names.join(QLatin1Char('/'));
}

// Follows the components from `start`: beneath the album folder where the
// lookup is the album's (resolveForAlbum), by path where no album folder is
// known or the lookup starts elsewhere.
QString resolveFrom(const QString& start, const QStringList& parts) {
  if (start.startsWith(QLatin1Char('/')))
    if (const Root root = albumRoot())
      if (std::optional<QString> inAlbum = resolveForAlbum(root, start, parts)) return *inAlbum;
  return resolveByPath(start, parts);
}

// A stored path of a CD album (no base folder).
QString resolveAsWritten(const QString& stored) {
  const QStringList parts = components(hasDrive(stored) ? stored.mid(2) : stored);
  const Album a = currentAlbum();
  if (a.folder.isEmpty()) return resolveFrom(QStringLiteral("/"), parts);
  if (parts.isEmpty()) return a.folder;
  // A full path into the album (the project file of a CD album is named so)
  // or onto the album's own file system. What is there but outside the album
  // folder is passed over, not even looked at (resolveForAlbum), as the
  // builder passes it over: the album's own copy, if any, is the file.
  const QString full = QDir::cleanPath(QLatin1Char('/') + parts.join(QLatin1Char('/')));
  if (PathWithin(a.folder, full)) return resolveFrom(QStringLiteral("/"), parts);
  if (a.mountRoot != QLatin1String("/") && PathWithin(a.mountRoot, full)) {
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
  ++rootChanges;
}

QString albumFolder() { return currentAlbum().folder; }

std::shared_ptr<const BeneathFolder> albumRoot() {
  std::lock_guard lock(albumMutex());
  Album& a = album();
  if (a.folder.isEmpty()) return nullptr;
  // A folder that could not be opened when it was set (not made yet).
  if (!a.root || !a.root->isOpen()) {
    a.root = std::make_shared<const BeneathFolder>(a.folder);
    ++rootChanges;
  }
  return a.root;
}

quint64 albumRootChanges() { return rootChanges.load(std::memory_order_acquire); }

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
  const FolderWatch::Moment moment;  // the watch read once for the whole path
  const auto lookUp = [&] {
    if (base.isEmpty()) return resolveAsWritten(stored);
    // A relative base (an album folder named from the current folder) is
    // the album's all the same: looked up beneath its descriptor.
    const QString start = QDir::isRelativePath(base) ? QFileInfo(base).absoluteFilePath() : base;
    return resolveFrom(QDir::cleanPath(start), components(stored));
  };
  return lookedAtOnce(&LookupScope::Memo::resolved, base + QChar(0) + stored, lookUp);
}

bool fileExists(const QString& base, const QString& stored) { return !existingFile(base, stored).isEmpty(); }

QString existingFile(const QString& base, const QString& stored) {
  if (namesNothing(stored)) return {};
  const FolderWatch::Moment moment;
  QString path = resolve(base, stored);
  return kindInside(path) == Kind::File ? path : QString();
}

QString toStored(const QString& albumFolder, const QString& file) {
  if (albumFolder.isEmpty() || file.isEmpty()) return {};
  const auto relative = [](const QString& root, const QString& path) -> QString {
    if (root.isEmpty() || path.isEmpty() || path == root || !PathWithin(root, path)) return {};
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
  return joined != root && PathWithin(root, joined);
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
// save would find it (AtomicFile: beneath the descriptor), and any write into
// an album folder that is gone, with that as its one message.
void checkBeneath(const QString& file, const std::shared_ptr<const BeneathFolder>& root, const QByteArray& relative) {
  if (QString gone; !AlbumMove::notice(root, &gone)) throw Error(gone);
  const AtomicFile::Place place = AtomicFile::placeBeneath(*root, relative);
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
  checkBeneath(file, root, *relative);
}

void checkChosenWrite(const QString& file) {
  if (file.isEmpty()) return;
  const std::shared_ptr<const BeneathFolder> root = openRoot();
  if (!root) return;
  // A place outside the album (or the album folder itself, which no save takes).
  const std::optional<QByteArray> relative = root->below(file);
  if (!relative) return;
  checkBeneath(file, root, *relative);
}

}  // namespace AlbumPath
