#include "album_files/picture_decodes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <list>
#include <mutex>

#include "album_files/event_deadline.h"
#include "album_files/picture_files.h"
#include "album_files/slow_read_note.h"
#include "platform/error.h"
#include "platform/system_reason.h"

namespace {

// Files read and decoded at once: one per core, each job holding a slot
// from its read to its last decode, so that no more bytes and decodes are
// in memory than that. A read that stalls (a slow disk) gives its slot to the
// jobs waiting for one once it has gone on for kStalledAfter, and takes one
// again when it ends; the pool has a few threads more than the slots for
// them: up to that many stalled reads leave every core to the other pictures.
int slotCount() { return std::max(1, QThread::idealThreadCount()); }
constexpr int kThreadsForStalledReads = 2;
constexpr std::chrono::milliseconds kStalledAfter{50};

class Slots {
  struct Read {
    std::chrono::steady_clock::time_point since;
    bool setAside;  // its slot given up
  };

 public:
  // Takes a slot, waiting for one: meanwhile a read that has gone on for
  // kStalledAfter gives its slot up.
  void take() {
    std::unique_lock lock(mutex_);
    while (free_ == 0) {
      setAsideStalledReads();
      if (free_ > 0) break;
      freed_.wait_for(lock, kStalledAfter / 2);
    }
    --free_;
  }
  void give() {
    {
      std::lock_guard lock(mutex_);
      ++free_;
    }
    freed_.notify_one();
  }

  // The caller's read (it holds a slot) from its making to its end; at its
  // end it holds a slot again, taken anew when its own was given up.
  class Reading {
   public:
    explicit Reading(Slots& owner) : owner_(owner) {
      std::lock_guard lock(owner_.mutex_);
      it_ = owner_.reads_.insert(owner_.reads_.end(), Read{std::chrono::steady_clock::now(), false});
    }
    ~Reading() {
      bool setAside;
      {
        std::lock_guard lock(owner_.mutex_);
        setAside = it_->setAside;
        owner_.reads_.erase(it_);
      }
      if (setAside) owner_.take();
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    Slots& owner_;
    std::list<Read>::iterator it_;
  };

 private:
  void setAsideStalledReads() {
    const auto stalled = std::chrono::steady_clock::now() - kStalledAfter;
    for (Read& r : reads_)
      if (!r.setAside && r.since < stalled) {
        r.setAside = true;
        ++free_;
      }
  }
  std::mutex mutex_;
  std::condition_variable freed_;
  int free_ = slotCount();
  std::list<Read> reads_;
};

// The kept decodes (decodeAhead) run on the same threads, after every job a
// load or a run asked for: each thread that ever decodes keeps the memory its
// decodes took for its own later ones, so the fewer the threads, the less the
// process holds.
enum Priority { KeptDecode = -1, Listed = 0, Awaited = 1 };
struct Pools {
  Slots jobSlots;      // outlives the pool's threads
  QThreadPool decode;
  Pools() { decode.setMaxThreadCount(slotCount() + kThreadsForStalledReads); }
};
Q_GLOBAL_STATIC(Pools, pools)

QThreadPool* decodePool() { return &pools()->decode; }

// The memory the kept decodes may take, and what a bitmap is counted as.
constexpr qint64 kKeptBytes = 64 << 20;
constexpr qint64 kKeptBitmapBytes = 64 << 10;

int laidOutOtherwiseCount = 0;  // GUI thread only
int keptServedCount = 0;        // GUI thread only
int lateLoadCount = 0;          // GUI thread only
int lateLoadsMadeCount = 0;     // GUI thread only
std::atomic<int> filesReadCount = 0;
std::atomic<int> decodesNow = 0, mostDecodes = 0;
std::atomic<PictureDecodes::DecodeWatcher> decodeWatcher = nullptr;

PictureDecodes* g_current = nullptr;

// What a load gives: a result, or what it throws.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::exception_ptr error;

  template <typename F>
  static Outcome of(F f) {
    try {
      return Outcome{f(), nullptr};
    } catch (...) {
      return Outcome{std::nullopt, std::current_exception()};
    }
  }
  T take() const {
    if (error) std::rethrow_exception(error);
    return *value;
  }
};

bool onGuiThread() { return qApp && QThread::currentThread() == qApp->thread(); }

}  // namespace

// One file: read once, decoded for every layout (and as a bitmap) asked of it
// until it is done, on a pool thread: the first of the tasks it is queued as
// to claim it runs it. A load that needs it queues it ahead of the others,
// also one given up before it began.
class PictureDecodes::Job : public std::enable_shared_from_this<Job> {
 public:
  explicit Job(QString path) : path_(std::move(path)) {}

  const QString& path() const { return path_; }

  // Asks the job for `want` too: false when it is done (or given up) and can
  // take nothing more.
  bool join(const Want& want) {
    std::lock_guard lock(mutex_);
    if (state_ == Done || state_ == GivenUp) return false;
    if (!want.layout) bitmap_ = true;
    else if (std::find(layouts_.begin(), layouts_.end(), *want.layout) == layouts_.end())
      layouts_.push_back(*want.layout);
    return true;
  }
  // Whether it asked for `want` (GUI thread, or under the job's lock).
  bool asked(const Want& want) {
    std::lock_guard lock(mutex_);
    return want.layout ? std::find(layouts_.begin(), layouts_.end(), *want.layout) != layouts_.end() : bitmap_;
  }
  // Done, and gives `want`: its decode, or the read's failure.
  bool gives(const Want& want) {
    if (!done()) return false;
    if (readError) return true;
    return want.layout ? pictureAt(want.layout->loadDecodeSize(full)) != nullptr : bitmapOutcome.has_value();
  }
  // Done, read whole (a decode kept for later runs that can serve them).
  bool readWhole() { return done() && !readError && stamp.known; }

  // Queued -> running; false when it is no longer queued.
  bool claim() {
    std::lock_guard lock(mutex_);
    if (state_ != Queued) return false;
    state_ = Running;
    return true;
  }
  // Queued -> given up: no pool runs it, unless a load awaits it (or `always`:
  // the program ends).
  void giveUp(bool always = false) {
    std::lock_guard lock(mutex_);
    if (state_ == Queued && (always || !awaited_)) state_ = GivenUp;
  }
  bool done() {
    std::lock_guard lock(mutex_);
    return state_ == Done;
  }
  // Waits until it is done or `until` has come; whether it is done.
  bool waitUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    return finished_.wait_until(lock, until, [&] { return state_ == Done; });
  }
  // A load needs it: one given up is queued again, and one still queued goes
  // before the decodes no load waits for yet.
  void needed() {
    {
      std::lock_guard lock(mutex_);
      if (state_ == GivenUp) {
        state_ = Queued;
        hurried_ = false;  // what queued it before let it go
      }
      if (state_ != Queued || hurried_) return;
      hurried_ = true;
    }
    decodePool()->start([self = shared_from_this()] {
      if (self->claim()) self->run();
    }, Awaited);
  }
  // A load takes it later: never given up from now on; `then` is called on
  // the thread that finishes it, or here when it is done already.
  void whenDone(std::function<void()> then) {
    {
      std::lock_guard lock(mutex_);
      awaited_ = true;
      if (state_ != Done) {
        whenDone_.push_back(std::move(then));
        return;
      }
    }
    then();
  }
  // Queues the job (one not queued any more is not); the pool runs it unless
  // it was claimed or given up before.
  static void queue(const std::shared_ptr<Job>& job, Priority priority) {
    {
      std::lock_guard lock(job->mutex_);
      if (job->state_ != Queued) return;
    }
    decodePool()->start([job] {
      if (job->claim()) job->run();
    }, priority);
  }

  // Runs on a pool thread: looks at the file, reads it when something asked
  // needs its bytes, and decodes it for what is asked until nothing more is.
  void run() {
    Slots& slots_ = pools()->jobSlots;
    slots_.take();
    const QString ext = pictureExtension(path_);
    QByteArray data;
    bool read = false;
    {
      const Slots::Reading reading(slots_);
      if (const auto watcher = decodeWatcher.load()) watcher(path_, false);
      if (basis && basis->readWhole() && pictureFileStamp(path_) == basis->stamp) {
        // The kept decode is the file's as it is now.
        stamp = basis->stamp;
        full = basis->full;
        pictures = basis->pictures;
        bitmapOutcome = basis->bitmapOutcome;
        fromKept = true;
      }
      basis.reset();
      if (needsBytes()) {
        readFile(data);
        read = true;
      }
    }
    for (;;) {
      Work work = next(read);
      if (work.kind == Work::None) break;
      if (work.kind == Work::Read) {
        const Slots::Reading reading(slots_);
        readFile(data);
        read = true;
        continue;
      }
      decode(work, data, ext);
    }
    data = QByteArray();
    slots_.give();
    std::vector<std::function<void()>> then;
    {
      std::lock_guard lock(mutex_);
      state_ = Done;
      then.swap(whenDone_);
    }
    finished_.notify_all();
    for (const auto& f : then) f();
    if (const auto watcher = decodeWatcher.load()) watcher(path_, true);
  }

  const Outcome<Picture>* pictureAt(QSize size) const {
    for (const auto& [s, o] : pictures)
      if (s == size) return &o;
    return nullptr;
  }

  // The kept decode this job takes when the file is unchanged since it was
  // read (set before the job is queued).
  std::shared_ptr<Job> basis;
  bool kept = false;            // decoded ahead for later runs (set before it is queued)
  int holders = 0;              // runs and the kept decodes that hold it (GUI thread)
  bool queuedForLoads = false;  // queued as a load's or a run's, not only as a kept one (GUI thread)
  // Filled by run(); read by others once it is done.
  bool fromKept = false;
  std::exception_ptr readError;
  FileStamp stamp;
  QSize full;
  std::vector<std::pair<QSize, Outcome<Picture>>> pictures;
  std::optional<Outcome<QImage>> bitmapOutcome;

 private:
  struct Work {
    enum Kind { None, Read, Picture, Bitmap } kind = None;
    QSize size;
  };
  // What to do next; none when everything asked is there (the job is done
  // then: nothing can be asked of it any more).
  Work next(bool read) {
    std::lock_guard lock(mutex_);
    if (!readError) {
      for (const PictureLayout& l : layouts_) {
        if (!read && !fromKept) return {Work::Read, {}};
        const QSize size = l.loadDecodeSize(full);
        if (pictureAt(size)) continue;
        if (!read) return {Work::Read, {}};
        return {Work::Picture, size};
      }
      if (bitmap_ && !bitmapOutcome) return {read ? Work::Bitmap : Work::Read, {}};
    }
    state_ = Done;
    return {};
  }
  // Whether something asked needs the file's bytes (not yet read).
  bool needsBytes() {
    std::lock_guard lock(mutex_);
    if (readError) return false;
    if (!fromKept) return !layouts_.empty() || bitmap_;
    for (const PictureLayout& l : layouts_)
      if (!pictureAt(l.loadDecodeSize(full))) return true;
    return bitmap_ && !bitmapOutcome;
  }
  void readFile(QByteArray& data) {
    ++filesReadCount;
    FileStamp read;
    try {
      data = readPictureFile(path_, AlbumFile::Place::Album, &read);
    } catch (...) {
      readError = std::current_exception();
      return;
    }
    if (fromKept && read != stamp) {
      // Changed since it was looked at: what the kept decode gave is not the file's.
      pictures.clear();
      bitmapOutcome.reset();
      fromKept = false;
    }
    stamp = read;
    full = peekPictureSize(data, pictureExtension(path_));
  }
  void decode(const Work& work, const QByteArray& data, const QString& ext) {
    const int now = ++decodesNow;
    for (int most = mostDecodes; now > most && !mostDecodes.compare_exchange_weak(most, now);) {
    }
    if (work.kind == Work::Picture) {
      auto o = Outcome<Picture>::of([&] {
        Picture p = decodePicture(data, ext, work.size);
        p.keepFileInsteadOfBytes(path_);
        return p;
      });
      std::lock_guard lock(mutex_);
      pictures.emplace_back(work.size, std::move(o));
    } else {
      auto o = Outcome<QImage>::of([&] { return decodeBitmap(data); });
      std::lock_guard lock(mutex_);
      bitmapOutcome = std::move(o);
    }
    --decodesNow;
  }

  enum State { Queued, Running, Done, GivenUp };
  QString path_;
  std::mutex mutex_;
  std::condition_variable finished_;
  State state_ = Queued;
  std::vector<PictureLayout> layouts_;
  bool bitmap_ = false;
  bool awaited_ = false;  // a load takes it later
  bool hurried_ = false;  // queued again ahead of the others
  std::vector<std::function<void()>> whenDone_;
};

QHash<QString, std::weak_ptr<PictureDecodes::Job>>& PictureDecodes::inFlight() {
  static QHash<QString, std::weak_ptr<Job>> jobs;
  return jobs;
}

// Decodes kept for later runs, by file (GUI thread only).
struct PictureDecodes::Kept {
  QMultiHash<QString, std::shared_ptr<Job>> jobs;
  qint64 bytes = 0;

  // The kept job that asked for `want`.
  std::shared_ptr<Job> find(const Want& want) const {
    for (auto it = jobs.constFind(want.path); it != jobs.cend() && it.key() == want.path; ++it)
      if ((*it)->asked(want)) return *it;
    return nullptr;
  }
};

PictureDecodes::PictureDecodes() : previous_(current()) {
  if (onGuiThread()) g_current = this;
}

PictureDecodes::~PictureDecodes() {
  if (g_current == this) g_current = previous_;
  // A job not begun is not needed any more, unless another run holds it or
  // a load awaits it; one under way ends on its pool (it holds itself).
  for (const auto& j : jobs_)
    if (--j->holders == 0) j->giveUp();
  // The page these loads belonged to may have gone: the notes say what is
  // still awaited.
  if (onGuiThread()) SlowReadNote::refresh();
}

PictureDecodes* PictureDecodes::current() { return onGuiThread() ? g_current : nullptr; }

void PictureDecodes::loadReadersAhead() {
  decodePool()->start([] {
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader reader(&nothing, "jpeg");
    reader.canRead();  // makes the reader, which loads its plugin
  });
}

std::shared_ptr<PictureDecodes::Job> PictureDecodes::listed(const Want& want) const {
  for (auto it = byPath_.constFind(want.path); it != byPath_.cend() && it.key() == want.path; ++it)
    for (const auto& j : jobs_)
      if (j.get() == *it && (j->gives(want) || j->join(want))) return j;
  return nullptr;
}

std::shared_ptr<PictureDecodes::Job> PictureDecodes::jobFor(const Want& want, PictureDecodes* run) {
  if (run)
    if (std::shared_ptr<Job> j = run->listed(want)) return j;
  // The file in flight: asked once more.
  std::weak_ptr<Job>& flying = inFlight()[want.path];
  const std::shared_ptr<Job> keptJob = kept().find(want);
  for (const std::shared_ptr<Job>& j : {flying.lock(), keptJob})
    if (j && j->join(want)) {
      if (!j->queuedForLoads) {  // a kept decode not begun yet: decoded now, with the loads'
        j->queuedForLoads = true;
        Job::queue(j, Listed);
      }
      flying = j;
      return j;
    }
  if (inFlight().size() > 4096) inFlight().removeIf([](const auto& f) { return f.value().expired(); });
  std::weak_ptr<Job>& slot = inFlight()[want.path];
  auto job = std::make_shared<Job>(want.path);
  job->join(want);
  // A kept decode serves once the pool has seen the file unchanged.
  if (keptJob && keptJob->done()) job->basis = keptJob;
  slot = job;
  job->queuedForLoads = true;
  Job::queue(job, Listed);
  return job;
}

void PictureDecodes::add(const Want& want) {
  if (!want.path.isEmpty()) adopt(jobFor(want, this));
}

void PictureDecodes::adopt(const std::shared_ptr<Job>& job) {
  for (auto it = byPath_.constFind(job->path()); it != byPath_.cend() && it.key() == job->path(); ++it)
    if (*it == job.get()) return;
  ++job->holders;
  byPath_.insert(job->path(), job.get());
  jobs_.push_back(job);
}

void PictureDecodes::addPicture(const QString& path, const PictureLayout& layout) { add({path, layout}); }

void PictureDecodes::addBitmap(const QString& path) { add({path, std::nullopt}); }

// A load that takes its decode later: called once, on the GUI thread, when
// its job is done.
struct PictureDecodes::Later {
  QPointer<QObject> box;
  Decoded decoded;
  std::function<bool()> wanted;
  std::function<void(const Decoded&)> then;
  bool delivered = false;
  int note = 0;  // the note said about the read, 0 for none

  void deliver() {
    if (delivered) return;
    delivered = true;
    --lateLoadCount;
    SlowReadNote::end(note);
    if (box) then(decoded);
  }
};

std::optional<PictureDecodes::Decoded> PictureDecodes::load(const Want& want, QObject* box,
                                                            std::function<bool()> wanted,
                                                            std::function<void(const Decoded&)> later) {
  PictureDecodes* run = current();
  std::shared_ptr<Job> job = run ? run->listed(want) : nullptr;
  if (!job) {
    if (run && run->byPath_.contains(want.path)) ++laidOutOtherwiseCount;
    job = jobFor(want, nullptr);
    if (run) run->adopt(job);  // the run's from now on, for its other loads of the file
  }
  Decoded decoded;
  decoded.job_ = job;
  decoded.layout_ = want.layout;
  if (job->done()) return decoded;
  job->needed();
  if (job->waitUntil(EventDeadline::until())) return decoded;

  auto l = std::make_shared<Later>();
  ++lateLoadCount;
  ++lateLoadsMadeCount;
  l->box = box;
  l->decoded = std::move(decoded);
  l->wanted = std::move(wanted);
  l->then = std::move(later);
  job->whenDone([l] { QMetaObject::invokeMethod(qApp, [l] { l->deliver(); }, Qt::QueuedConnection); });
  if (box)
    QTimer::singleShot(kSlowReadNoteMs, box, [l, path = want.path] {
      if (!l->delivered && l->box) l->note = SlowReadNote::show(l->box, path, l->wanted);
    });
  return std::nullopt;
}

Picture PictureDecodes::Decoded::takePicture() const {
  const Job& j = *job_;
  if (j.readError) std::rethrow_exception(j.readError);
  const Outcome<Picture>* o = layout_ ? j.pictureAt(layout_->loadDecodeSize(j.full)) : nullptr;
  if (!o) throw Error(cannotReadMessage(j.path(), QString()));  // never asked: not so
  keptServedCount += j.kept || j.fromKept;
  return o->take();
}

QImage PictureDecodes::Decoded::takeBitmap() const {
  const Job& j = *job_;
  if (j.readError) std::rethrow_exception(j.readError);
  if (!j.bitmapOutcome) throw Error(cannotReadMessage(j.path(), QString()));
  keptServedCount += j.kept || j.fromKept;
  return j.bitmapOutcome->take();
}

PictureDecodes::Kept& PictureDecodes::kept() {
  static Kept k;
  return k;
}

void PictureDecodes::keep(const std::shared_ptr<Job>& job, qint64 bytes) {
  Kept& k = kept();
  job->kept = true;
  k.jobs.insert(job->path(), job);
  k.bytes += bytes;
  ++job->holders;
  // A run that lists the file meanwhile takes this job over.
  std::weak_ptr<Job>& flying = inFlight()[job->path()];
  if (const std::shared_ptr<Job> f = flying.lock(); !f || f->done()) flying = job;
  Job::queue(job, KeptDecode);
}

void PictureDecodes::decodeAhead(const QString& path, const PictureLayout& layout) {
  // Stretched or proportional, the decode is at most the box.
  if (path.isEmpty() || layout.autoSize || !(layout.stretch || layout.proportional) || layout.box.isEmpty()) return;
  const Want want{path, layout};
  const qint64 bytes = qint64(layout.box.width()) * layout.box.height() * 4;
  if (kept().find(want) || kept().bytes + bytes > kKeptBytes) return;
  auto j = std::make_shared<Job>(path);
  j->join(want);
  keep(j, bytes);
}

void PictureDecodes::decodeBitmapAhead(const QString& path) {
  if (path.isEmpty()) return;
  const Want want{path, std::nullopt};
  if (kept().find(want) || kept().bytes + kKeptBitmapBytes > kKeptBytes) return;
  auto j = std::make_shared<Job>(path);
  j->join(want);
  keep(j, kKeptBitmapBytes);
}

void PictureDecodes::dropAhead() {
  Kept& k = kept();
  for (const auto& j : std::as_const(k.jobs))
    if (--j->holders == 0) j->giveUp();  // a run that took it over runs it
  k.jobs.clear();
  k.bytes = 0;
}

bool PictureDecodes::finishAll(std::chrono::milliseconds within) {
  const auto until = std::chrono::steady_clock::now() + within;
  dropAhead();
  // Nothing not begun runs any more, whoever awaits it.
  for (const std::weak_ptr<Job>& w : std::as_const(inFlight()))
    if (const std::shared_ptr<Job> j = w.lock()) j->giveUp(true);
  inFlight().clear();
  decodePool()->clear();
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  return decodePool()->waitForDone(int(std::max<qint64>(left.count(), 0)));
}

int PictureDecodes::laidOutOtherwise() { return laidOutOtherwiseCount; }

int PictureDecodes::keptServed() { return keptServedCount; }

int PictureDecodes::filesRead() { return filesReadCount; }

int PictureDecodes::lateLoads() { return lateLoadCount; }

int PictureDecodes::lateLoadsMade() { return lateLoadsMadeCount; }

int PictureDecodes::mostDecodesAtOnce() { return mostDecodes; }

void PictureDecodes::watchDecodes(DecodeWatcher watcher) { decodeWatcher = watcher; }
