#include "album_files/folder_index.h"

#include "album_files/beneath_folder.h"
#include "album_files/event_deadline.h"
#include "album_files/folder_watch.h"
#include "album_files/small_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace FolderIndex {

namespace {

constexpr quint32 kNone = 0xffffffffu;
// A folder whose changes could not all be told is listed again at most this
// often; its last listing answers meanwhile.
constexpr qint64 kRelistNs = 300'000'000;
// Folders indexed at once; one more drops them all (an album has a few).
constexpr qsizetype kMaxFolders = 256;

thread_local quint64 t_listedHere = 0;  // listings made on this thread

qint64 nowNs(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// `use` called with the case-folded form of a raw name. Most names are plain
// ASCII, which takes neither the system's decoder nor Unicode's folding
// tables nor a string of their own.
template <typename Use>
auto withFolded(const char* raw, size_t length, const Use& use) {
  bool ascii = true;
  for (size_t i = 0; i < length && ascii; ++i) ascii = uchar(raw[i]) < 0x80;
  if (ascii) {
    QVarLengthArray<char16_t, 256> folded(qsizetype(length), u'\0');
    for (size_t i = 0; i < length; ++i) {
      const uchar c = uchar(raw[i]);
      folded[qsizetype(i)] = char16_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    return use(QStringView(folded.data(), folded.size()));
  }
  const QString folded = QFile::decodeName(QByteArray::fromRawData(raw, qsizetype(length))).toCaseFolded();
  return use(QStringView(folded));
}

quint32 hashOf(QStringView folded) { return quint32(qHash(folded, 0)); }

// The names of one folder: their bytes one after another in `arena`, an entry
// for each, and the entries chained by the hash of their case-folded form.
struct Index {
  struct Entry {
    quint32 offset;  // of the name in the arena
    quint32 next;    // the next entry of the same hash (of a free entry: the next free one)
    quint16 length;  // 0: a free entry
    quint8 kind;
  };
  int watch = 0;        // the listener on the folder's watch, or none (blind)
  bool stale = false;   // changes went untold: list it again
  // The folder's modification time at the last lookup, and whether a change
  // was told since: a time that moved with nothing told is a change made
  // where inotify does not see (on the server of a network share).
  qint64 seenMtimeNs = 0;
  bool toldSince = false;
  qint64 listedNs = 0;  // when it was listed (monotonic)
  // Without a watch: the folder's modification time when it was listed, and
  // whether the listing came well after that time (see settled()).
  qint64 mtimeNs = 0;
  bool settled = false;
  QByteArray arena;
  std::vector<Entry> entries;
  quint32 freeEntries = kNone;
  qsizetype garbage = 0;          // bytes of removed names still in the arena
  QHash<quint32, quint32> heads;  // hash of a folded name -> its first entry

  const char* raw(const Entry& e) const { return arena.constData() + e.offset; }
  bool is(const Entry& e, const char* name, size_t length) const {
    return e.length == length && std::memcmp(raw(e), name, length) == 0;
  }

  void clearNames() {
    arena.clear();
    entries.clear();
    freeEntries = kNone;
    garbage = 0;
    heads.clear();
  }

  void add(const char* name, size_t length, Kind kind) {
    if (length == 0 || length > 0xffff) return;
    const quint32 hash = withFolded(name, length, hashOf);
    const quint32 head = heads.value(hash, kNone);
    for (quint32 i = head; i != kNone; i = entries[i].next)
      if (is(entries[i], name, length)) {  // there already (renamed onto): its kind now
        entries[i].kind = quint8(kind);
        return;
      }
    quint32 slot = freeEntries;
    if (slot != kNone) freeEntries = entries[slot].next;
    else {
      slot = quint32(entries.size());
      entries.push_back({});
    }
    entries[slot] = {quint32(arena.size()), head, quint16(length), quint8(kind)};
    arena.append(name, qsizetype(length));
    heads.insert(hash, slot);
  }

  void remove(const char* name, size_t length) {
    if (length == 0 || length > 0xffff) return;
    const auto it = heads.find(withFolded(name, length, hashOf));
    if (it == heads.end()) return;
    for (quint32* link = &it.value(); *link != kNone; link = &entries[*link].next) {
      Entry& e = entries[*link];
      if (!is(e, name, length)) continue;
      const quint32 slot = *link;
      *link = e.next;
      e.next = freeEntries;
      e.length = 0;
      freeEntries = slot;
      garbage += qsizetype(length);
      break;
    }
    if (it.value() == kNone) heads.erase(it);
    if (garbage > 4096 && garbage * 2 > arena.size()) compact();
  }

  // The entry named exactly `name`, or kNone.
  quint32 find(const char* name, size_t length) const {
    if (length == 0 || length > 0xffff) return kNone;
    for (quint32 i = heads.value(withFolded(name, length, hashOf), kNone); i != kNone; i = entries[i].next)
      if (is(entries[i], name, length)) return i;
    return kNone;
  }

  // The names whose case-folded form is `folded`, in name order.
  QList<Name> folding(const QString& folded) const {
    QList<Name> found;
    for (quint32 i = heads.value(hashOf(folded), kNone); i != kNone; i = entries[i].next) {
      const Entry& e = entries[i];
      const char* raw = this->raw(e);
      if (!withFolded(raw, e.length, [&](QStringView f) { return f == QStringView(folded); })) continue;
      found.append({QFile::decodeName(QByteArray(raw, e.length)), Kind(e.kind)});
    }
    std::sort(found.begin(), found.end(), [](const Name& a, const Name& b) { return a.name < b.name; });
    return found;
  }

  // A change told of `name`.
  void told(uint32_t mask, QByteArrayView name) {
    if (name.isEmpty()) return;
    if (mask & (IN_CREATE | IN_MOVED_TO)) add(name.data(), size_t(name.size()), mask & IN_ISDIR ? Kind::Folder : Kind::Unknown);
    else if (mask & (IN_DELETE | IN_MOVED_FROM)) remove(name.data(), size_t(name.size()));
  }

  // The arena without the bytes of removed names.
  void compact() {
    QByteArray kept;
    kept.reserve(arena.size() - garbage);
    for (Entry& e : entries) {
      if (e.length == 0) continue;
      const quint32 offset = quint32(kept.size());
      kept.append(raw(e), e.length);
      e.offset = offset;
    }
    arena = std::move(kept);
    garbage = 0;
  }

  // The folder's names as a listing of `folder` gives them.
  bool list(int folder) {
    ++t_listedHere;
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return false;
    DIR* d = ::fdopendir(copy);
    if (!d) {
      ::close(copy);
      return false;
    }
    ::rewinddir(d);  // the copy shares the caller's offset
    clearNames();
    while (const dirent* e = ::readdir(d)) {
      const char* name = e->d_name;
      if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
      const Kind kind = e->d_type == DT_DIR                              ? Kind::Folder
                        : e->d_type == DT_REG                            ? Kind::File
                        : e->d_type == DT_LNK || e->d_type == DT_UNKNOWN ? Kind::Unknown
                                                                         : Kind::Other;
      add(name, std::strlen(name), kind);
    }
    ::closedir(d);
    arena.squeeze();
    entries.shrink_to_fit();
    return true;
  }
};


// Without a watch a listing shows the folder for sure only when it was made
// well after the folder's last change: the kernel stamps times by its clock
// tick (a few ms), some file systems by whole seconds or two, so a change
// made in the same tick as the one before leaves the time as it was.
bool settled(qint64 mtimeNs, qint64 listedRealNs) {
  const qint64 tick = mtimeNs % 1'000'000'000 == 0 ? 2'000'000'000 : 20'000'000;
  return listedRealNs - mtimeNs > tick;
}

qint64 mtimeOf(const struct stat& st) { return qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec; }

// ---- folders the caller opened, by device and inode

using Key = std::pair<quint64, quint64>;  // device, inode

struct Indexes {
  QHash<Key, Index> folders;

  void forget(const Key& key) {
    const auto it = folders.find(key);
    if (it == folders.end()) return;
    if (it->watch) FolderWatch::remove(it->watch);
    folders.erase(it);
  }

  void forgetAll() {
    for (const Index& index : std::as_const(folders))
      if (index.watch) FolderWatch::remove(index.watch);
    folders.clear();
  }
};

Indexes& indexes() {
  static Indexes* i = new Indexes;  // outlives every static user
  return *i;
}

}  // namespace

QList<Name> namesFolding(int folder, const QString& folded) {
  Indexes& all = indexes();
  std::lock_guard lock(FolderWatch::mutex());
  // The changes told so far first, then the folder's time: a change between
  // the two is told at the next lookup, not taken for one made unseen.
  FolderWatch::catchUp();
  struct stat st;
  if (::fstat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  const Key key(quint64(st.st_dev), quint64(st.st_ino));
  const qint64 mtimeNs = mtimeOf(st);
  auto it = all.folders.find(key);
  const qint64 now = nowNs(CLOCK_MONOTONIC);
  bool listNow = false;
  if (it == all.folders.end()) {
    if (all.folders.size() >= kMaxFolders) all.forgetAll();
    it = all.folders.insert(key, Index{});
    // Watched before it is listed: a change made meanwhile is told after.
    it->watch = FolderWatch::add(folder, [key](uint32_t mask, QByteArrayView name) {
      Indexes& all = indexes();
      const auto it = all.folders.find(key);
      if (it == all.folders.end()) return;
      if (mask & IN_Q_OVERFLOW) {
        it->stale = true;
      } else if (mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
        if (mask & (IN_IGNORED | IN_DELETE_SELF)) all.forget(key);
        else it->stale = true;
      } else {
        it->toldSince = true;
        it->told(mask, name);
      }
    });
    listNow = true;
  } else {
    if (it->watch && mtimeNs != it->seenMtimeNs && !it->toldSince) it->stale = true;
    const bool current = it->watch ? !it->stale : it->settled && it->mtimeNs == mtimeNs;
    listNow = !current && now - it->listedNs >= kRelistNs;
  }
  it->seenMtimeNs = mtimeNs;
  it->toldSince = false;
  if (listNow) {
    const qint64 listedRealNs = nowNs(CLOCK_REALTIME);
    if (!it->list(folder)) {
      all.forget(key);
      return {};
    }
    it->stale = false;
    it->listedNs = now;
    it->mtimeNs = mtimeNs;
    it->settled = settled(mtimeNs, listedRealNs);
  }
  return it->folding(folded);
}

// ---- folders below the album folder, by their place there

namespace {

// One folder below the album folder: its descriptor, kept; its exact names
// as looked at; its listing, once made.
struct Node {
  int fd = -1;
  int watch = 0;  // the listener on its watch; 0: blind
  quint64 generation = 0;
  QHash<QByteArray, Entry> kinds;  // exact names looked at (watched folders only)
  std::shared_ptr<Index> index;    // the listing, once made
  bool relisting = false;          // a listing of a blind folder under way on the watch's thread
  // Changes of it were lost (the watch's queue ran over): until it has been
  // looked at again on the relister's thread (relistUnsure), it answers as a
  // blind folder does, its exact names looked at each time and names in
  // another case from its last listing.
  bool unsure = false;
  quint64 losses = 0;           // times its changes were lost
  bool relistingAside = false;  // its look on the relister's thread is under way
  std::vector<std::pair<uint32_t, QByteArray>> toldMeanwhile;  // changes told during that look

  bool sure() const { return watch && !unsure; }
};

struct Tree {
  std::weak_ptr<const BeneathFolder> root;
  QHash<QByteArray, Node> nodes;  // by the folder's place below the album folder ("" for itself)
  quint64 generations = 0;
  bool looking = false;  // the blind folders' look is set up

  // The folder `relative` and every folder below it.
  void dropFrom(const QByteArray& relative) {
    const QByteArray below = relative.isEmpty() ? QByteArray() : relative + '/';
    dropWhere([&](const QByteArray& key) { return key == relative || relative.isEmpty() || key.startsWith(below); });
  }

  // The folder `name` in the folder `relative`, and every folder below it
  // (as dropFrom, without making its place's name: a change of each name in
  // a folder asks for it).
  void dropNamed(const QByteArray& relative, QByteArrayView name) {
    const qsizetype at = relative.isEmpty() ? 0 : relative.size() + 1;  // where `name` begins in a key
    dropWhere([&](const QByteArray& key) {
      return key.size() >= at + name.size() && (at == 0 || (key.startsWith(relative) && key[at - 1] == '/')) &&
             QByteArrayView(key).sliced(at, name.size()) == name &&
             (key.size() == at + name.size() || key[at + name.size()] == '/');
    });
  }

  template <typename Which>
  void dropWhere(const Which& which) {
    for (auto it = nodes.begin(); it != nodes.end();) {
      if (which(it.key())) {
        if (it->watch) FolderWatch::remove(it->watch);
        if (it->fd >= 0) ::close(it->fd);
        it = nodes.erase(it);
      } else {
        ++it;
      }
    }
  }

  void dropAll() { dropFrom(QByteArray()); }
};

Tree& tree() {
  static Tree* t = new Tree;  // outlives every static user and the watch's thread
  return *t;
}

QByteArray joinedBelow(const QByteArray& folder, QByteArrayView name) {
  return folder.isEmpty() ? name.toByteArray() : folder + '/' + name.toByteArray();
}

void lookAtBlindFolders();
void wakeRelister();

// A change told of the folder `relative` (with FolderWatch::mutex() held).
void toldOf(const QByteArray& relative, uint32_t mask, QByteArrayView name) {
  Tree& t = tree();
  const auto it = t.nodes.find(relative);
  if (it == t.nodes.end()) return;
  if (mask & IN_Q_OVERFLOW) {
    // Changes lost: what was kept of it answers meanwhile, looked at again
    // aside.
    it->unsure = true;
    ++it->losses;
    it->kinds.clear();
    it->toldMeanwhile.clear();
    wakeRelister();
    return;
  }
  if (mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {  // the folder itself gone or moved: known afresh
    t.dropFrom(relative);
    return;
  }
  it->kinds.remove(QByteArray::fromRawData(name.data(), name.size()));
  if (it->index) it->index->told(mask, name);
  if (it->relistingAside) it->toldMeanwhile.emplace_back(mask, name.toByteArray());
  // A name made, removed or renamed may be a folder on the way to others.
  if (mask & (IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO)) t.dropNamed(relative, name);
}

// The listener on the watch of the folder `relative`, open as `fd`; 0 when
// it cannot be watched (blind).
int watchNode(int fd, const QByteArray& relative) {
  return FolderWatch::add(fd, [relative](uint32_t mask, QByteArrayView name) { toldOf(relative, mask, name); });
}

// The node of the folder `relative`, opened beneath `root` (made when new;
// with FolderWatch::mutex() held). Null when it cannot be opened.
Node* nodeOf(const std::shared_ptr<const BeneathFolder>& root, const QByteArray& relative) {
  Tree& t = tree();
  if (t.root.lock() != root) {
    t.dropAll();
    t.root = root;
  }
  const auto it = t.nodes.find(relative);
  if (it != t.nodes.end()) return &*it;
  if (t.nodes.size() >= kMaxFolders) t.dropAll();
  const int fd = root->openFolder(relative, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return nullptr;
  Node node;
  node.fd = fd;
  node.generation = ++t.generations;
  node.watch = watchNode(fd, relative);
  if (!node.watch && !t.looking) {
    t.looking = true;
    FolderWatch::everySecond([] {
      lookAtBlindFolders();
      return true;
    });
  }
  return &*t.nodes.insert(relative, std::move(node));
}

Entry entryOfMode(mode_t mode) {
  if (S_ISREG(mode)) return Entry::File;
  return S_ISDIR(mode) ? Entry::Folder : Entry::Other;
}

// What `relative` is, looked at beneath `root` (links followed inside).
Entry lookBeneath(const BeneathFolder& root, const QByteArray& relative) {
  const int fd = root.open(relative, O_PATH);
  if (fd < 0) return Entry::Missing;
  struct stat st;
  const Entry kind = ::fstat(fd, &st) == 0 ? entryOfMode(st.st_mode) : Entry::Missing;
  ::close(fd);
  return kind;
}

std::atomic<LookWatcher> lookWatcher{nullptr};

// One look at a name of a folder open as `fd`.
struct NameLook {
  struct stat st {};
  int error = 0;  // 0: looked at
};
NameLook lookAtName(int fd, const QByteArray& name) {
  if (const LookWatcher watcher = lookWatcher.load()) watcher(name);
  NameLook l;
  if (::fstatat(fd, name.constData(), &l.st, AT_SYMLINK_NOFOLLOW) != 0) l.error = errno ? errno : EIO;
  return l;
}

// A look at a name of a blind folder: on the GUI thread by the looker,
// waited for until the event's deadline (nothing when it comes later; one
// under way for the same name is joined); anywhere else, and while the GUI
// thread is patient, here. With FolderWatch::mutex() held.
std::optional<NameLook> blindLook(const Node& node, const QByteArray& name) {
  if (!SmallFiles::onGuiThread() || SmallFiles::Patient::now()) return lookAtName(node.fd, name);
  struct Pending {
    std::shared_ptr<SmallFiles::Request> request;
    std::shared_ptr<NameLook> result;
  };
  static QHash<QByteArray, Pending> pending;  // by the folder's generation and the name
  const QByteArray key = QByteArray::number(node.generation) + '/' + name;
  auto it = pending.find(key);
  if (it == pending.end() || it->request->done()) {
    if (pending.size() > 64) pending.removeIf([](const auto& p) { return p.value().request->done(); });
    // A copy of the descriptor: the folder may be forgotten meanwhile.
    const int fd = ::fcntl(node.fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return lookAtName(node.fd, name);
    auto result = std::make_shared<NameLook>();
    auto request = SmallFiles::look([fd, name, result] {
      *result = lookAtName(fd, name);
      ::close(fd);
    });
    it = pending.insert(key, Pending{std::move(request), std::move(result)});
  }
  const Pending p = *it;
  if (!p.request->waitUntil(EventDeadline::until())) return std::nullopt;
  pending.remove(key);
  return *p.result;
}

// What the last listing of `node` says of `name`; nothing when it does not
// say (a link, or no file system word).
std::optional<Entry> listedKind(const Node& node, const QByteArray& name) {
  if (!node.index) return Entry::Missing;
  const quint32 i = node.index->find(name.constData(), size_t(name.size()));
  if (i == kNone) return Entry::Missing;
  switch (Kind(node.index->entries[i].kind)) {
    case Kind::Folder: return Entry::Folder;
    case Kind::File: return Entry::File;
    case Kind::Other: return Entry::Other;
    case Kind::Unknown: break;
  }
  return std::nullopt;
}

// The name `name` in `node`: its kind, or nothing when it is a link (or the
// listing does not say and it cannot be looked at).
std::optional<Entry> exactKind(Node& node, const QByteArray& name) {
  if (node.sure()) {
    const auto known = node.kinds.constFind(name);
    if (known != node.kinds.cend()) return *known;
    if (node.index)
      if (const std::optional<Entry> listed = listedKind(node, name)) return listed;
  }
  const std::optional<NameLook> l = node.sure() ? lookAtName(node.fd, name) : blindLook(node, name);
  if (!l) return listedKind(node, name);  // held up: the last listing answers
  Entry kind;
  if (l->error) {
    if (l->error != ENOENT && l->error != ENOTDIR) return std::nullopt;
    kind = Entry::Missing;
  } else if (S_ISLNK(l->st.st_mode)) {
    return std::nullopt;
  } else {
    kind = entryOfMode(l->st.st_mode);
  }
  if (node.sure()) node.kinds.insert(name, kind);
  return kind;
}

// The blind folders listed again where their time moved, off the GUI thread
// (on the watch's thread); the last listing answers meanwhile.
void lookAtBlindFolders() {
  struct Job {
    QByteArray relative;
    quint64 generation;
    int fd;
    qint64 mtimeNs;
  };
  // The folders' descriptors taken under the lock; looked at without it (a
  // share that stalls holds up only this thread).
  std::vector<Job> candidates, jobs;
  {
    std::lock_guard lock(FolderWatch::mutex());
    for (auto it = tree().nodes.begin(); it != tree().nodes.end(); ++it) {
      if (it->watch || !it->index || it->relisting) continue;
      const int copy = ::fcntl(it->fd, F_DUPFD_CLOEXEC, 0);
      if (copy >= 0) candidates.push_back({it.key(), it->generation, copy, 0});
    }
  }
  for (Job& job : candidates) {
    struct stat st;
    bool changed = false;
    if (::fstat(job.fd, &st) == 0) {
      job.mtimeNs = mtimeOf(st);
      std::lock_guard lock(FolderWatch::mutex());
      const auto it = tree().nodes.find(job.relative);
      if (it != tree().nodes.end() && it->generation == job.generation && it->index && !it->relisting &&
          !(it->index->settled && it->index->mtimeNs == job.mtimeNs)) {
        it->relisting = true;
        changed = true;
      }
    }
    if (changed) jobs.push_back(job);
    else ::close(job.fd);
  }
  for (const Job& job : jobs) {
    auto listed = std::make_shared<Index>();
    const qint64 listedRealNs = nowNs(CLOCK_REALTIME);
    const bool ok = listed->list(job.fd);
    ::close(job.fd);
    listed->mtimeNs = job.mtimeNs;
    listed->settled = settled(job.mtimeNs, listedRealNs);
    std::lock_guard lock(FolderWatch::mutex());
    const auto it = tree().nodes.find(job.relative);
    if (it == tree().nodes.end() || it->generation != job.generation) continue;
    it->relisting = false;
    if (ok) it->index = std::move(listed);
  }
}

// ---- folders whose changes were lost, looked at again aside

std::atomic<RelistWatcher> relistWatcher{nullptr};

// Each folder whose changes were lost (unsure), looked at again on the
// relister's thread: opened again by its place (a folder on the way may have
// been replaced meanwhile) and, when it is the same folder and was listed,
// listed again; the new listing, with the changes told while it was made,
// answers from then on. A folder replaced meanwhile takes the new one's
// descriptor and watch and is listed at the next turn; one gone is
// forgotten. True when a folder is left to look at again (its changes were
// lost again meanwhile).
bool relistUnsure() {
  struct Job {
    QByteArray relative;
    quint64 generation;
    quint64 losses;
    bool listed;  // it had a listing: it gets a new one
    int kept;     // a copy of its descriptor
  };
  std::shared_ptr<const BeneathFolder> root;
  std::vector<Job> jobs;
  {
    std::lock_guard lock(FolderWatch::mutex());
    Tree& t = tree();
    root = t.root.lock();
    if (!root) return false;
    for (auto it = t.nodes.begin(); it != t.nodes.end(); ++it) {
      if (!it->unsure || it->relistingAside) continue;
      const int copy = ::fcntl(it->fd, F_DUPFD_CLOEXEC, 0);
      if (copy < 0) continue;
      it->relistingAside = true;
      it->toldMeanwhile.clear();
      jobs.push_back({it.key(), it->generation, it->losses, bool(it->index), copy});
    }
  }
  bool again = false;
  for (const Job& job : jobs) {
    if (const RelistWatcher watcher = relistWatcher.load()) watcher(job.relative);
    int now = root->openFolder(job.relative, O_RDONLY | O_NONBLOCK);
    struct stat kept, found;
    const bool same = now >= 0 && ::fstat(job.kept, &kept) == 0 && ::fstat(now, &found) == 0 &&
                      kept.st_dev == found.st_dev && kept.st_ino == found.st_ino;
    std::shared_ptr<Index> listing;
    if (same && job.listed) {
      listing = std::make_shared<Index>();
      const qint64 listedRealNs = nowNs(CLOCK_REALTIME);
      if (listing->list(job.kept)) {
        listing->mtimeNs = mtimeOf(kept);
        listing->settled = settled(listing->mtimeNs, listedRealNs);
      } else {
        listing.reset();
      }
    }
    ::close(job.kept);
    if (same) {
      ::close(now);
      now = -1;
    }
    std::shared_ptr<Index> before;  // the last listing, let go of after the lock
    std::lock_guard lock(FolderWatch::mutex());
    Tree& t = tree();
    const auto it = t.nodes.find(job.relative);
    if (it == t.nodes.end() || it->generation != job.generation) {
      if (now >= 0) ::close(now);
      continue;
    }
    it->relistingAside = false;
    if (t.root.lock() != root) {  // another album folder: its nodes go at the next lookup
      if (now >= 0) ::close(now);
      continue;
    }
    if (it->losses != job.losses) {  // lost again meanwhile: looked at again
      if (now >= 0) ::close(now);
      again = true;
      continue;
    }
    if (now >= 0) {  // another folder stands there now: watched, listed at the next turn
      const int watch = watchNode(now, job.relative);
      if (!watch) {
        ::close(now);
        t.dropFrom(job.relative);
        continue;
      }
      FolderWatch::remove(it->watch);
      ::close(it->fd);
      it->fd = now;
      it->watch = watch;
      it->generation = ++t.generations;
      again = true;
      continue;
    }
    if (!same || (job.listed && !listing)) {  // gone, or it cannot be listed: known afresh
      t.dropFrom(job.relative);
      continue;
    }
    if (listing) {
      for (const auto& [mask, name] : it->toldMeanwhile) listing->told(mask, name);
      before = std::exchange(it->index, std::move(listing));
    }
    it->toldMeanwhile.clear();
    it->kinds.clear();
    it->unsure = false;
  }
  return again;
}

// The relister's thread, started at the first loss and kept: it looks again
// at the unsure folders whenever woken.
struct Relister {
  std::mutex mutex;
  std::condition_variable wake;
  bool work = false;
  bool started = false;
};

Relister& relister() {
  static Relister* r = new Relister;  // outlives every static user and the thread
  return *r;
}

void runRelister(Relister& r) {
  for (;;) {
    {
      std::unique_lock lock(r.mutex);
      r.wake.wait(lock, [&] { return r.work; });
      r.work = false;
    }
    while (relistUnsure()) {
    }
  }
}

// With FolderWatch::mutex() held.
void wakeRelister() {
  Relister& r = relister();
  std::lock_guard lock(r.mutex);
  r.work = true;
  if (!r.started) {
    r.started = true;
    std::thread([&r] { runRelister(r); }).detach();
  }
  r.wake.notify_one();
}

}  // namespace

Entry kindBeneath(const std::shared_ptr<const BeneathFolder>& root, const QByteArray& relative) {
  if (!root || !root->isOpen() || relative.isEmpty()) return Entry::Missing;
  std::lock_guard lock(FolderWatch::mutex());
  FolderWatch::catchUp();
  QByteArray folder;
  Node* node = nodeOf(root, folder);
  if (!node) return Entry::Missing;
  const QList<QByteArray> names = relative.split('/');
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QByteArray& name = names[i];
    if (name.isEmpty() || name == "." || name == "..") return lookBeneath(*root, relative);
    const std::optional<Entry> kind = exactKind(*node, name);
    if (!kind) return lookBeneath(*root, relative);  // a link on the way: where it leads
    if (i == names.size() - 1) return *kind;
    if (*kind != Entry::Folder) return Entry::Missing;
    folder = joinedBelow(folder, name);
    node = nodeOf(root, folder);
    if (!node) return Entry::Missing;
  }
  return Entry::Missing;
}

QList<Name> namesBeneath(const std::shared_ptr<const BeneathFolder>& root, const QByteArray& relative,
                         const QString& folded, bool& listed) {
  listed = false;
  if (!root || !root->isOpen()) return {};
  std::lock_guard lock(FolderWatch::mutex());
  FolderWatch::catchUp();
  Node* node = nodeOf(root, relative);
  if (!node) return {};
  if (!node->index) {
    auto index = std::make_shared<Index>();
    struct stat st;
    const qint64 listedRealNs = nowNs(CLOCK_REALTIME);
    if (::fstat(node->fd, &st) != 0 || !index->list(node->fd)) return {};
    index->mtimeNs = mtimeOf(st);
    index->settled = settled(index->mtimeNs, listedRealNs);
    node->index = std::move(index);
  }
  listed = true;
  return node->index->folding(folded);
}

void watchRelists(RelistWatcher watcher) { relistWatcher.store(watcher); }

void watchLooks(LookWatcher watcher) { lookWatcher.store(watcher); }

void aboutToLook(const QByteArray& name) {
  if (const LookWatcher watcher = lookWatcher.load()) watcher(name);
}

quint64 listedHere() { return t_listedHere; }

}  // namespace FolderIndex
