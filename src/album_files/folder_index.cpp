#include "album_files/folder_index.h"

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
#include <cerrno>
#include <cstring>
#include <mutex>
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
constexpr uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_ONLYDIR;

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
  int watch = -1;       // the inotify watch on the folder, or none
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

using Key = std::pair<quint64, quint64>;  // device, inode

struct Indexes {
  std::mutex mutex;
  bool triedInotify = false;
  int inotify = -1;
  QHash<Key, Index> folders;
  QHash<int, Key> watched;  // watch -> its folder

  void forget(const Key& key) {
    const auto it = folders.find(key);
    if (it == folders.end()) return;
    if (it->watch >= 0) {
      ::inotify_rm_watch(inotify, it->watch);
      watched.remove(it->watch);
    }
    folders.erase(it);
  }

  void forgetAll() {
    for (const Index& index : std::as_const(folders))
      if (index.watch >= 0) ::inotify_rm_watch(inotify, index.watch);
    folders.clear();
    watched.clear();
  }

  // The changes told since the last look, applied.
  void catchUp() {
    if (inotify < 0) return;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(inotify, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      for (const char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        p += sizeof(inotify_event) + event->len;
        if (event->mask & IN_Q_OVERFLOW) {
          for (Index& index : folders) index.stale = true;
          continue;
        }
        const auto w = watched.constFind(event->wd);
        if (w == watched.cend()) continue;
        const Key key = *w;
        if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_UNMOUNT)) {  // the folder is gone
          folders.remove(key);
          watched.remove(event->wd);
          continue;
        }
        const auto it = folders.find(key);
        if (it == folders.end() || event->len == 0) continue;
        const size_t length = ::strnlen(event->name, event->len);
        it->toldSince = true;
        if (event->mask & (IN_CREATE | IN_MOVED_TO))
          it->add(event->name, length, event->mask & IN_ISDIR ? Kind::Folder : Kind::Unknown);
        else if (event->mask & (IN_DELETE | IN_MOVED_FROM))
          it->remove(event->name, length);
      }
    }
  }

  // A watch on the folder open as `folder`, by the descriptor (not by a name
  // that could lead elsewhere meanwhile); -1 where none can be added.
  int watch(int folder) {
    if (!triedInotify) {
      triedInotify = true;
      inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    if (inotify < 0) return -1;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(folder);
    return ::inotify_add_watch(inotify, self.constData(), kWatched);
  }
};

Indexes& indexes() {
  static Indexes* i = new Indexes;  // outlives every static user
  return *i;
}

// Without a watch a listing shows the folder for sure only when it was made
// well after the folder's last change: the kernel stamps times by its clock
// tick (a few ms), some file systems by whole seconds or two, so a change
// made in the same tick as the one before leaves the time as it was.
bool settled(qint64 mtimeNs, qint64 listedRealNs) {
  const qint64 tick = mtimeNs % 1'000'000'000 == 0 ? 2'000'000'000 : 20'000'000;
  return listedRealNs - mtimeNs > tick;
}

}  // namespace

QList<Name> namesFolding(int folder, const QString& folded) {
  Indexes& all = indexes();
  std::lock_guard lock(all.mutex);
  // The changes told so far first, then the folder's time: a change between
  // the two is told at the next lookup, not taken for one made unseen.
  all.catchUp();
  struct stat st;
  if (::fstat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  const Key key(quint64(st.st_dev), quint64(st.st_ino));
  const qint64 mtimeNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  auto it = all.folders.find(key);
  const qint64 now = nowNs(CLOCK_MONOTONIC);
  bool listNow = false;
  if (it == all.folders.end()) {
    if (all.folders.size() >= kMaxFolders) all.forgetAll();
    it = all.folders.insert(key, Index{});
    // Watched before it is listed: a change made meanwhile is told after.
    it->watch = all.watch(folder);
    if (it->watch >= 0) {
      const auto other = all.watched.constFind(it->watch);  // a folder known by another key (not expected)
      if (other != all.watched.cend() && *other != key) all.folders.remove(*other);
      all.watched.insert(it->watch, key);
      it = all.folders.find(key);
    }
    listNow = true;
  } else {
    if (it->watch >= 0 && mtimeNs != it->seenMtimeNs && !it->toldSince) it->stale = true;
    const bool current = it->watch >= 0 ? !it->stale : it->settled && it->mtimeNs == mtimeNs;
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
  const Index& index = *it;
  QList<Name> found;
  for (quint32 i = index.heads.value(hashOf(folded), kNone); i != kNone; i = index.entries[i].next) {
    const Index::Entry& e = index.entries[i];
    const char* raw = index.raw(e);
    if (!withFolded(raw, e.length, [&](QStringView f) { return f == QStringView(folded); })) continue;
    found.append({QFile::decodeName(QByteArray(raw, e.length)), Kind(e.kind)});
  }
  std::sort(found.begin(), found.end(), [](const Name& a, const Name& b) { return a.name < b.name; });
  return found;
}

}  // namespace FolderIndex
