#include "album_files/folder_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QByteArray>
#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace FolderWatch {

namespace {

constexpr uint32_t kTold = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE |
                           IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// File systems whose changes made elsewhere (on a server, by another client)
// inotify does not tell.
bool blindType(long type) {
  switch (static_cast<unsigned long>(type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x65735546:  // FUSE
    case 0x01021997:  // 9P
    case 0x00C36400:  // Ceph
    case 0x5346414F:  // AFS
    case 0x73757245:  // Coda
    case 0x564C:      // NCP
    case 0x47504653:  // GPFS
    case 0x0BD00BD0:  // Lustre
      return true;
    default:
      return false;
  }
}

// Bytes of changes read from the watch's descriptor at once, and the most a
// thread about to answer from memory reads itself: some 2,000 changes of
// names of ordinary length, at least 240 of the longest names.
constexpr size_t kReadBytes = 64 * 1024;

struct Watches {
  std::mutex mutex;
  int inotify = -1;
  bool tried = false;
  int lastId = 0;
  struct Entry {
    int wd;
    std::shared_ptr<const Listener> listener;  // kept by a call under way while it is removed
  };
  QHash<int, Entry> listeners;          // id -> its watch and listener
  QHash<int, std::vector<int>> byWatch;  // watch -> ids
  std::atomic<quint64> reads{0};
  std::atomic<quint64> losses{0};
  std::vector<char> buffer;  // what is read, with `mutex` held

  std::mutex lookMutex;
  std::vector<std::function<bool()>> looks;
  bool threadStarted = false;
  bool looksStarted = false;

  bool ready() {
    if (!tried) {
      tried = true;
      inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    }
    return inotify >= 0;
  }

  // Tells the listeners of the changes in [from, to). `superseded`: changes
  // were lost after these, which tells everything; of these, only the
  // watches the kernel took away (their folders gone) are told.
  void dispatch(const char* from, const char* to, bool superseded) {
    for (const char* p = from; p < to;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      p += sizeof(inotify_event) + event->len;
      if (event->mask & IN_Q_OVERFLOW) {  // the kernel's queue was full: changes lost
        ++losses;
        const auto all = listeners;  // a listener may remove itself or others
        for (const Entry& e : all) (*e.listener)(IN_Q_OVERFLOW, {});
        continue;
      }
      if (superseded && !(event->mask & IN_IGNORED)) continue;
      const auto ids = byWatch.constFind(event->wd);
      if (ids == byWatch.cend()) continue;
      const QByteArrayView name(event->name, event->len ? qsizetype(::strnlen(event->name, event->len)) : 0);
      const QVarLengthArray<int, 8> told(ids->begin(), ids->end());  // a listener may remove itself
      for (const int id : told) {
        const auto it = listeners.constFind(id);
        if (it == listeners.cend()) continue;
        const std::shared_ptr<const Listener> listener = it->listener;  // it may remove itself meanwhile
        (*listener)(event->mask, name);
      }
      if (event->mask & IN_IGNORED) {  // the watch is gone (its folder removed)
        for (const int id : told) listeners.remove(id);
        byWatch.remove(event->wd);
      }
    }
  }

  // Reads up to `most` bytes of changes and tells them (with `mutex` held).
  // The changes queued before a loss are not told one by one: the loss
  // tells everything. False when nothing was read.
  bool readChanges(size_t most) {
    if (buffer.empty()) buffer.resize(kReadBytes);
    most = std::min(most, buffer.size());
    size_t got = 0;
    while (got < most) {
      ++reads;
      const ssize_t n = ::read(inotify, buffer.data() + got, buffer.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += size_t(n);
    }
    if (got == 0) return false;
    const char* const begin = buffer.data();
    const char* const end = begin + got;
    const char* lost = nullptr;  // the last loss
    for (const char* p = begin; p < end; p += sizeof(inotify_event) + reinterpret_cast<const inotify_event*>(p)->len)
      if (reinterpret_cast<const inotify_event*>(p)->mask & IN_Q_OVERFLOW) lost = p;
    if (lost) dispatch(begin, lost, true);
    dispatch(lost ? lost : begin, end, false);
    return true;
  }

  // Bytes of changes queued now.
  qint64 queued() const {
    int bytes = 0;
    return ::ioctl(inotify, FIONREAD, &bytes) == 0 ? bytes : qint64(kReadBytes);
  }

  // Everything told so far, for a thread about to answer from memory; with
  // `mutex` held. Changes come in bursts (a copy of many files, a program
  // that renames in a loop), which the watch's own thread reads as they
  // come; what it has not read yet is read and told here, unless that is
  // more than kReadBytes: then it is taken as changes lost (every listener
  // learns that everything is unsure), and the watch's thread reads them
  // meanwhile. So a lookup or a read costs about the same however fast
  // another program changes the folders. The kernel too drops changes
  // beyond the queue it keeps for the watch
  // (/proc/sys/fs/inotify/max_queued_events, 16,384 unless the system was set
  // otherwise) and says so (IN_Q_OVERFLOW).
  void catchUp() {
    if (inotify < 0) return;
    const qint64 bytes = queued();
    if (bytes <= 0) return;
    if (bytes > qint64(kReadBytes)) {
      const inotify_event lost{-1, IN_Q_OVERFLOW, 0, 0};
      dispatch(reinterpret_cast<const char*>(&lost), reinterpret_cast<const char*>(&lost + 1), false);
      return;
    }
    readChanges(size_t(bytes));
  }

  void startThread();
};

Watches& watches() {
  static Watches* w = new Watches;  // outlives every static user and the thread
  return *w;
}

std::atomic<bool> t_allBlind{false};

// The watch's thread: changes as they come.
void run(Watches& w) {
  for (;;) {
    pollfd p{w.inotify, POLLIN, 0};
    if (::poll(&p, 1, -1) > 0) {
      // Everything queued, kReadBytes at a time: the lookups and reads that
      // catch up themselves get the lock between these turns.
      for (bool more = true; more;) {
        {
          std::lock_guard lock(w.mutex);
          more = w.queued() > 0 && w.readChanges(kReadBytes);
        }
        if (more) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // While a program keeps changing a watched folder, the same between
      // bursts.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
}

// The looks' thread: the blind folders looked at about every second; a look
// that stalls (a share whose server is away) holds up only the looks.
void runLooks(Watches& w) {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<std::function<bool()>> looks;
    {
      std::lock_guard lock(w.lookMutex);
      looks.swap(w.looks);
    }
    std::vector<std::function<bool()>> kept;
    for (auto& look : looks)
      if (look()) kept.push_back(std::move(look));
    std::lock_guard lock(w.lookMutex);
    // Looks added meanwhile stay beside those that go on.
    for (auto& look : kept) w.looks.push_back(std::move(look));
  }
}

void Watches::startThread() {
  if (threadStarted) return;
  threadStarted = true;
  std::thread([this] { run(*this); }).detach();
}

}  // namespace

std::mutex& mutex() { return watches().mutex; }

bool blind(int folder) {
  if (t_allBlind.load()) return true;
  struct statfs fs;
  return ::fstatfs(folder, &fs) == 0 && blindType(long(fs.f_type));
}

int add(int folder, Listener listener) {
  Watches& w = watches();
  if (blind(folder) || !w.ready()) return 0;
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(folder);
  const int wd = ::inotify_add_watch(w.inotify, self.constData(), kTold | IN_MASK_ADD);
  if (wd < 0) return 0;
  w.startThread();
  const int id = ++w.lastId;
  w.listeners.insert(id, {wd, std::make_shared<const Listener>(std::move(listener))});
  w.byWatch[wd].push_back(id);
  return id;
}

void remove(int id) {
  Watches& w = watches();
  const auto it = w.listeners.find(id);
  if (it == w.listeners.end()) return;
  const int wd = it->wd;
  w.listeners.erase(it);
  const auto ids = w.byWatch.find(wd);
  if (ids == w.byWatch.end()) return;
  std::erase(*ids, id);
  if (ids->empty()) {
    w.byWatch.erase(ids);
    ::inotify_rm_watch(w.inotify, wd);
  }
}

namespace {
thread_local int t_moments = 0;
thread_local bool t_caughtUp = false;
}  // namespace

Moment::Moment() {
  if (t_moments++ == 0) t_caughtUp = false;
}

Moment::~Moment() { --t_moments; }

void catchUp() {
  if (t_moments > 0) {
    if (t_caughtUp) return;
    t_caughtUp = true;
  }
  watches().catchUp();
}

void everySecond(std::function<bool()> look) {
  Watches& w = watches();
  std::lock_guard lock(w.lookMutex);
  w.looks.push_back(std::move(look));
  if (!w.looksStarted) {
    w.looksStarted = true;
    std::thread([&w] { runLooks(w); }).detach();
  }
}

void setAllBlind(bool blind) { t_allBlind.store(blind); }

quint64 reads() { return watches().reads.load(); }

quint64 losses() { return watches().losses.load(); }

}  // namespace FolderWatch
