#include "album_files/picture_decodes.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QFile>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "album_files/picture_files.h"
#include "album_files/slow_read_note.h"
#include "platform/error.h"
#include "platform/image.h"

namespace {

Q_GLOBAL_STATIC(QThreadPool, decodePool)

// The decodes kept for later runs: fewer threads, so that they leave room to
// what runs now (a decode a run needs is taken over by that run).
QThreadPool* aheadPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool(qApp);
    p->setMaxThreadCount(std::max(1, QThread::idealThreadCount() / 2));
    return p;
  }();
  return pool;
}

// The memory the kept decodes may take, and what a bitmap is counted as.
constexpr qint64 kKeptBytes = 64 << 20;
constexpr qint64 kKeptBitmapBytes = 64 << 10;

int laidOutOtherwiseCount = 0;  // GUI thread only
int keptServedCount = 0;        // GUI thread only
std::atomic<int> filesReadCount = 0;
std::atomic<PictureDecodes::DecodeWatcher> decodeWatcher = nullptr;

PictureDecodes* g_current = nullptr;
// A local disk's pictures come within this, so that a page shows whole in one
// paint; a slower one's come later.
std::chrono::milliseconds g_longestWait{100};

// What tells a file's contents apart from what was read: a file written or
// replaced since then has another identity, size, or modification or change
// time.
struct FileIdentity {
  bool exists = false;
  quint64 dev = 0, ino = 0;
  qint64 size = 0;
  qint64 mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
  bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {true, quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
          qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)};
}

// What a load gives: a result, or the Error it throws.
template <typename T>
struct Outcome {
  std::optional<T> value;
  std::optional<Error> error;

  template <typename F>
  static std::optional<Outcome> of(F f) {
    try {
      return Outcome{f(), std::nullopt};
    } catch (const Error& e) {
      return Outcome{std::nullopt, e};
    } catch (...) {
      return std::nullopt;  // not known ahead: the load itself meets it
    }
  }
  T take() const {
    if (error) throw *error;
    return *value;
  }
};

}  // namespace

// One file: read once, decoded at each size its boxes need, always on a pool
// thread: the first of the pools it is queued on to claim it runs it. A load
// that needs it queues it ahead of the others, also one given up before it
// began.
class PictureDecodes::Job : public std::enable_shared_from_this<Job> {
 public:
  explicit Job(QString path) : path_(std::move(path)) {}

  // Queued -> running; false when it is no longer queued.
  bool claim() {
    std::lock_guard lock(mutex_);
    if (state_ != Queued) return false;
    state_ = Running;
    return true;
  }
  // Another box for the file, or its bitmap: true when the job gives it (it
  // has it already, or no thread has begun it and no later run may take it,
  // as a kept one may).
  bool addLayout(const PictureLayout& layout) {
    std::lock_guard lock(mutex_);
    if (std::find(layouts.begin(), layouts.end(), layout) != layouts.end()) return true;
    if (state_ != Queued || kept) return false;
    layouts.push_back(layout);
    return true;
  }
  bool addBitmap() {
    std::lock_guard lock(mutex_);
    if (bitmap) return true;
    if (state_ != Queued || kept) return false;
    bitmap = true;
    return true;
  }
  // Queued -> given up: no pool runs it, unless a load awaits it.
  void giveUp() {
    std::lock_guard lock(mutex_);
    if (state_ == Queued && !awaited_) state_ = GivenUp;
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
  void waitDone() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return state_ == Done; });
  }
  // A load needs it: one given up is queued again, and one still queued goes
  // before the decodes no load waits for yet.
  void needed(QThreadPool* pool) {
    {
      std::lock_guard lock(mutex_);
      if (state_ == GivenUp) {
        state_ = Queued;
        hurried_ = false;  // what queued it before let it go
      }
      if (state_ != Queued || hurried_) return;
      hurried_ = true;
    }
    pool->start([self = shared_from_this(), pool] {
      if (self->claim()) self->run(pool);
    }, 1);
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
  // Queues the job on a pool (one not queued any more, as a kept one that is
  // done, is not); the pool runs it unless it was claimed or given up before.
  static void queue(QThreadPool* pool, const std::shared_ptr<Job>& job) {
    {
      std::lock_guard lock(job->mutex_);
      if (job->state_ != Queued) return;
    }
    pool->start([job, pool] {
      if (job->claim()) job->run(pool);
    });
  }
  const QString& path() const { return path_; }

  // Runs on a thread of `pool`. While the file is read, the thread does not
  // count as one of the pool's: a disk that stalls holds up this read only,
  // and the other pictures go on being read and decoded meanwhile (else a
  // few stalled reads would take every thread of a machine with few cores).
  void run(QThreadPool* pool) {
    pool->releaseThread();
    if (const auto watcher = decodeWatcher.load()) watcher(path_, false);
    identity = identityOf(path_);
    ++filesReadCount;
    try {
      data = readPictureFile(path_);
      read = true;
    } catch (...) {
      // Not read: the load reads it and reports what it meets.
    }
    pool->reserveThread();
    if (read) {
      const QString ext = pictureExtension(path_);
      full = peekPictureSize(data, ext);
      for (const PictureLayout& l : layouts) {
        const QSize size = l.loadDecodeSize(full);
        if (pictureAt(size)) continue;
        if (auto o = Outcome<Picture>::of([&] {
              Picture p = decodePicture(data, ext, size);
              p.keepFileInsteadOfBytes(path_);
              return p;
            }))
          pictures.emplace_back(size, std::move(*o));
      }
      if (bitmap) bitmapOutcome = Outcome<QImage>::of([&] { return decodeBitmap(data); });
      data = QByteArray();  // a box laid out otherwise reads the file itself
      if (identityOf(path_) != identity) read = false;  // written while being read
    }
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
  // Whether what was read is still the file's contents.
  bool current() const { return read && identityOf(path_) == identity; }

  // Filled on the GUI thread before the start.
  std::vector<PictureLayout> layouts;
  bool bitmap = false;
  bool kept = false;  // decoded ahead for later runs
  // Filled by run(); read on the GUI thread once done.
  bool read = false;
  FileIdentity identity;
  QByteArray data;  // while decoding
  QSize full;
  std::vector<std::pair<QSize, Outcome<Picture>>> pictures;
  std::optional<Outcome<QImage>> bitmapOutcome;

 private:
  enum State { Queued, Running, Done, GivenUp };
  QString path_;
  std::mutex mutex_;
  std::condition_variable finished_;
  State state_ = Queued;
  bool awaited_ = false;  // a load takes it later
  bool hurried_ = false;  // queued again ahead of the others
  std::vector<std::function<void()>> whenDone_;
};

// Decodes kept for later runs, by file, one for each way the file is listed
// (GUI thread only).
struct PictureDecodes::Kept {
  QMultiHash<QString, std::shared_ptr<Job>> jobs;
  qint64 bytes = 0;

  // The kept job listed as `like` is.
  std::shared_ptr<Job> find(const Job& like) const {
    for (auto it = jobs.constFind(like.path()); it != jobs.cend() && it.key() == like.path(); ++it)
      if ((*it)->bitmap == like.bitmap && (*it)->layouts == like.layouts) return *it;
    return nullptr;
  }
  bool holds(const std::shared_ptr<Job>& job) const { return find(*job) == job; }
};

PictureDecodes::PictureDecodes() : previous_(current()) {
  if (QThread::currentThread() == qApp->thread()) g_current = this;
}

PictureDecodes::~PictureDecodes() {
  if (g_current == this) g_current = previous_;
  // One not begun is not needed any more, unless kept for a later run or
  // awaited by a load; one under way ends on its pool (it holds itself).
  for (const auto& j : jobs_)
    if (!kept().holds(j)) j->giveUp();
}

PictureDecodes* PictureDecodes::current() {
  if (!qApp || QThread::currentThread() != qApp->thread()) return nullptr;
  return g_current;
}

void PictureDecodes::loadReadersAhead() {
  decodePool()->start([] {
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader reader(&nothing, "jpeg");
    reader.canRead();  // makes the reader, which loads its plugin
  });
}

void PictureDecodes::addPicture(const QString& path, const PictureLayout& layout) {
  if (started_ || path.isEmpty()) return;
  if (Job* j = byPath_.value(path)) {
    if (j->addLayout(layout)) return;
    Job* more = again(path);
    if (std::find(more->layouts.begin(), more->layouts.end(), layout) == more->layouts.end())
      more->layouts.push_back(layout);
    return;
  }
  auto job = std::make_shared<Job>(path);
  job->layouts.push_back(layout);
  begin(job);
}

void PictureDecodes::addBitmap(const QString& path) {
  if (started_ || path.isEmpty()) return;
  if (Job* j = byPath_.value(path)) {
    if (!j->addBitmap()) again(path)->bitmap = true;
    return;
  }
  auto job = std::make_shared<Job>(path);
  job->bitmap = true;
  begin(job);
}

void PictureDecodes::begin(std::shared_ptr<Job> job) {
  if (jobs_.empty()) setPictureAllocationLimit();  // before any reader runs
  // A kept decode of the file for the same box serves in its place; one not
  // begun yet is decoded now, with this run's.
  if (const std::shared_ptr<Job> k = kept().find(*job)) job = k;
  byPath_.insert(job->path(), job.get());
  jobs_.push_back(job);
  Job::queue(decodePool(), job);
}

PictureDecodes::Job* PictureDecodes::again(const QString& path) {
  // The file again, for boxes its decode under way does not serve: one more
  // job for all of them, begun when the listing ends.
  Job*& more = pending_[path];
  if (!more) {
    more = jobs_.emplace_back(std::make_shared<Job>(path)).get();
    more_.insert(path, more);
  }
  return more;
}

void PictureDecodes::start() {
  if (started_) return;
  started_ = true;
  for (const std::shared_ptr<Job>& j : jobs_)
    if (pending_.value(j->path()) == j.get()) Job::queue(decodePool(), j);
  pending_.clear();
}

PictureDecodes::Job* PictureDecodes::nextJob(const QString& path, const Job* after) {
  // The file's further jobs in the order they were added (values() gives the latest first).
  const QList<Job*> more = more_.values(path);
  const qsizetype at = more.indexOf(const_cast<Job*>(after));
  const qsizetype next = at < 0 ? more.size() - 1 : at - 1;
  if (next < 0) return nullptr;
  waitFor(more[next]);
  return more[next];
}

PictureDecodes::Job* PictureDecodes::job(const QString& path) {
  if (!started_) return nullptr;
  Job* j = byPath_.value(path);
  if (j) waitFor(j);
  return j;
}

std::vector<std::shared_ptr<PictureDecodes::Job>> PictureDecodes::jobsOf(const QString& path) const {
  std::vector<std::shared_ptr<Job>> out;
  const Job* first = byPath_.value(path);
  if (!first) return out;
  const QList<Job*> more = more_.values(path);  // the latest first
  for (const auto& j : jobs_)
    if (j.get() == first) out.insert(out.begin(), j);
    else if (more.contains(j.get())) out.push_back(j);
  return out;
}

void PictureDecodes::waitFor(Job* j) {
  // Never run here: a slow disk would hold the GUI thread as long as it takes.
  j->needed(decodePool());
  j->waitDone();
}

bool PictureDecodes::waitWithin(Job* j) {
  if (j->done()) return true;
  j->needed(decodePool());
  if (!waitEnds_) waitEnds_ = std::chrono::steady_clock::now() + g_longestWait;
  return j->waitUntil(*waitEnds_);
}

// A load that takes its decodes later: called once, on the GUI thread, when
// all of them are done.
struct PictureDecodes::Later {
  QPointer<QObject> box;
  Decoded decoded;
  std::function<void(const Decoded&)> then;
  bool delivered = false;
  int note = 0;  // the note said about the read, 0 for none

  void deliverWhenAllDone() {
    if (delivered) return;
    for (const auto& j : decoded.jobs_)
      if (!j->done()) return;
    delivered = true;
    SlowReadNote::end(note);
    if (box) then(decoded);
  }
};

bool PictureDecodes::readyOrLater(const QString& path, QObject* box, std::function<void(const Decoded&)> later) {
  if (!started_) return true;
  std::vector<std::shared_ptr<Job>> jobs = jobsOf(path);
  bool ready = true;
  for (const auto& j : jobs) ready = waitWithin(j.get()) && ready;
  if (ready) return true;
  auto l = std::make_shared<Later>();
  l->box = box;
  l->decoded.jobs_ = std::move(jobs);
  l->then = std::move(later);
  for (const auto& j : l->decoded.jobs_)
    j->whenDone([l] { QMetaObject::invokeMethod(qApp, [l] { l->deliverWhenAllDone(); }, Qt::QueuedConnection); });
  QTimer::singleShot(kSlowReadNoteMs, qApp, [l, path] {
    if (!l->delivered && l->box) l->note = SlowReadNote::show(l->box, path);
  });
  return false;
}

std::chrono::milliseconds PictureDecodes::longestWait() { return g_longestWait; }

void PictureDecodes::setLongestWait(std::chrono::milliseconds wait) { g_longestWait = wait; }

PictureDecodes::Kept& PictureDecodes::kept() {
  static Kept k;
  return k;
}

void PictureDecodes::keep(const std::shared_ptr<Job>& job, qint64 bytes) {
  Kept& k = kept();
  if (k.find(*job) || k.bytes + bytes > kKeptBytes) return;
  k.jobs.insert(job->path(), job);
  k.bytes += bytes;
  if (k.jobs.size() == 1) setPictureAllocationLimit();  // before any reader runs
  Job::queue(aheadPool(), job);
}

void PictureDecodes::decodeAhead(const QString& path, const PictureLayout& layout) {
  // Stretched or proportional, the decode is at most the box.
  if (path.isEmpty() || layout.autoSize || !(layout.stretch || layout.proportional) || layout.box.isEmpty()) return;
  auto j = std::make_shared<Job>(path);
  j->kept = true;
  j->layouts.push_back(layout);
  keep(j, qint64(layout.box.width()) * layout.box.height() * 4);
}

void PictureDecodes::decodeBitmapAhead(const QString& path) {
  if (path.isEmpty()) return;
  auto j = std::make_shared<Job>(path);
  j->kept = true;
  j->bitmap = true;
  keep(j, kKeptBitmapBytes);
}

void PictureDecodes::dropAhead() {
  Kept& k = kept();
  for (const auto& j : std::as_const(k.jobs)) j->giveUp();  // a run that took it over runs it
  k.jobs.clear();
  k.bytes = 0;
}

void PictureDecodes::finishAll() {
  dropAhead();
  for (QThreadPool* pool : {decodePool(), aheadPool()}) {
    pool->clear();  // a job taken off its queue is run by a load that needs it
    pool->waitForDone();
  }
}

std::optional<Picture> PictureDecodes::takePicture(const QString& path, const PictureLayout& layout) {
  for (Job* j = job(path); j; j = nextJob(path, j)) {
    if (!j->current()) return std::nullopt;
    const QSize size = layout.loadDecodeSize(j->full);
    if (const Outcome<Picture>* o = j->pictureAt(size)) {
      keptServedCount += j->kept;
      return o->take();
    }
  }
  if (started_ && byPath_.contains(path)) ++laidOutOtherwiseCount;
  return std::nullopt;  // not listed, or laid out otherwise than listed
}

std::optional<Picture> PictureDecodes::Decoded::takePicture(const PictureLayout& layout) const {
  for (const auto& j : jobs_) {
    if (!j->current()) return std::nullopt;
    if (const Outcome<Picture>* o = j->pictureAt(layout.loadDecodeSize(j->full))) {
      keptServedCount += j->kept;
      return o->take();
    }
  }
  if (!jobs_.empty()) ++laidOutOtherwiseCount;
  return std::nullopt;
}

std::optional<QImage> PictureDecodes::Decoded::takeBitmap() const {
  for (const auto& j : jobs_) {
    if (!j->current()) return std::nullopt;
    if (!j->bitmapOutcome) continue;
    keptServedCount += j->kept;
    return j->bitmapOutcome->take();
  }
  return std::nullopt;
}

int PictureDecodes::laidOutOtherwise() { return laidOutOtherwiseCount; }

int PictureDecodes::keptServed() { return keptServedCount; }

int PictureDecodes::filesRead() { return filesReadCount; }

void PictureDecodes::watchDecodes(DecodeWatcher watcher) { decodeWatcher = watcher; }

std::optional<QImage> PictureDecodes::takeBitmap(const QString& path) {
  for (Job* j = job(path); j; j = nextJob(path, j)) {
    if (!j->current()) return std::nullopt;
    if (!j->bitmapOutcome) continue;
    keptServedCount += j->kept;
    return j->bitmapOutcome->take();
  }
  return std::nullopt;
}
