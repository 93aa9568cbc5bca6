/*
 * Runs work on detached threads fed by three separate queues, for reads, writes and looks. give()
 * pairs the work with a new Request and starts a thread if needed; serve() runs the work unlocked,
 * then finish() wakes the waiters and posts the callbacks to the application's thread. A queue's
 * mutex guards its list and counters, while each Request guards its own state with another. The
 * functions at the end put notes on screen while a request takes long.
 */
#include "album_files/small_files.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <deque>
#include <thread>
#include <utility>

#include "album_files/event_deadline.h"
#include "album_files/slow_read_note.h"

namespace SmallFiles {

namespace {

// Requests waiting for a thread, and the threads that take them.
struct Queue {
  std::mutex mutex;
  std::condition_variable work;
  std::condition_variable settled;  // nothing queued or under way any more
  std::deque<std::pair<std::shared_ptr<Request>, std::function<void()>>> queued;
  int threads = 0;
  // Threads standing in the wait of serve(), counted under the mutex; give() compares this with
  // the queue's length.
  int idle = 0;
  int busy = 0;
};

// A few reads side by side: one share that stalls holds up one of them.
constexpr int kReaders = 4;

// Made once and never destroyed: their threads outlive every static object.
Queue& readerQueue() {
  static Queue* q = new Queue;
  return *q;
}
Queue& writerQueue() {
  static Queue* q = new Queue;
  return *q;
}
Queue& lookerQueue() {
  static Queue* q = new Queue;
  return *q;
}
// A look held up by a share holds up one of them.
constexpr int kLookers = 2;

std::atomic<int> g_threads{0};

void serve(Queue& q) {
  std::unique_lock lock(q.mutex);
  for (;;) {
    ++q.idle;
    // The condition is tested before sleeping too, so work queued before this thread got here is
    // not missed.
    q.work.wait(lock, [&] { return !q.queued.empty(); });
    --q.idle;
    auto [request, work] = std::move(q.queued.front());
    q.queued.pop_front();
    // Raised before the lock is let go: otherwise the writer would look idle while its last save
    // runs.
    ++q.busy;
    lock.unlock();
    work();
    work = nullptr;  // what it held goes before anyone is told
    // Done before busy goes down, so once waitForWriter() returns, the requests it waited for
    // already answer done().
    request->finish();
    request.reset();
    lock.lock();
    --q.busy;
    if (q.queued.empty() && q.busy == 0) q.settled.notify_all();
  }
}

std::shared_ptr<Request> give(Queue& q, int threads, std::function<void()> work) {
  auto request = std::make_shared<Request>();
  std::lock_guard lock(q.mutex);
  q.queued.emplace_back(request, std::move(work));
  // A thread woken but not yet running still counts as idle, so the length is compared, not just
  // idle > 0: with one idle thread, a second queued request makes 2 > 1 and starts another, up to
  // the limit.
  if (q.queued.size() > size_t(q.idle) && q.threads < threads) {
    ++q.threads;
    ++g_threads;
    std::thread([&q] { serve(q); }).detach();
  }
  q.work.notify_one();
  return request;
}

thread_local int t_patient = 0;

}  // namespace

// `withContext` tells a callback given no context, which runs in any case, from one whose context
// has since been destroyed; the pointer is null in both.
struct Request::Then {
  QPointer<QObject> context;
  bool withContext = false;
  std::function<void()> then;
};

bool Request::done() const {
  std::lock_guard lock(mutex_);
  return done_;
}

void Request::setFailed() {
  std::lock_guard lock(mutex_);
  failed_ = true;
}

bool Request::failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

bool Request::wait() const {
  // Only this branch can return false, so a caller on the GUI thread must be ready to go on
  // without the result.
  if (onGuiThread()) return waitUntil(EventDeadline::until());
  waitDone();
  return true;
}

void Request::waitDone() const {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return done_; });
}

bool Request::waitUntil(Clock::time_point until) const {
  std::unique_lock lock(mutex_);
  // With `until` already past, this still returns true if the request is done.
  return changed_.wait_until(lock, until, [&] { return done_; });
}

void Request::whenDone(QObject* context, std::function<void()> then) {
  auto t = std::make_shared<Then>();
  t->context = context;
  t->withContext = context != nullptr;
  t->then = std::move(then);
  {
    // finish() sets done_ and takes the list under this same mutex, so a callback is either in the
    // list it takes or posted below, never lost or posted twice.
    std::lock_guard lock(mutex_);
    if (!done_) {
      then_.push_back(std::move(t));
      return;
    }
  }
  post(std::move(t));
}

void Request::finish() {
  std::vector<std::shared_ptr<Then>> then;
  {
    std::lock_guard lock(mutex_);
    done_ = true;
    then.swap(then_);
    changed_.notify_all();
  }
  for (auto& t : then) post(std::move(t));
}

void Request::post(std::shared_ptr<Then>&& then) {
  QCoreApplication* app = QCoreApplication::instance();
  // With no application there is no thread to run the callback on, and it is dropped.
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [then = std::move(then)] {
        // Looked at when the call runs, not when it is posted, since the context may go in
        // between.
        if (then->withContext && !then->context) return;
        then->then();
      },
      Qt::QueuedConnection);
}

std::shared_ptr<Request> read(std::function<void()> work) { return give(readerQueue(), kReaders, std::move(work)); }

// The limit of one thread is what keeps saves in order; a second would let a later save overtake
// an earlier one.
std::shared_ptr<Request> write(std::function<void()> work) { return give(writerQueue(), 1, std::move(work)); }

std::shared_ptr<Request> look(std::function<void()> work) { return give(lookerQueue(), kLookers, std::move(work)); }

bool writerIdle() {
  Queue& q = writerQueue();
  std::lock_guard lock(q.mutex);
  return q.queued.empty() && q.busy == 0;
}

bool waitForWriter(Clock::time_point until) {
  Queue& q = writerQueue();
  std::unique_lock lock(q.mutex);
  return q.settled.wait_until(lock, until, [&] { return q.queued.empty() && q.busy == 0; });
}

void waitForWriter() {
  Queue& q = writerQueue();
  std::unique_lock lock(q.mutex);
  q.settled.wait(lock, [&] { return q.queued.empty() && q.busy == 0; });
}

int threadsStarted() { return g_threads.load(); }

bool onGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  // The cast fails for an application without widgets, so there even the main thread waits without
  // a deadline.
  return app && QThread::currentThread() == app->thread() && qobject_cast<const QApplication*>(app);
}

namespace {

QWidget* workingWindow() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() != QLatin1String("SlowReadNote")) return w;
  return nullptr;
}

}  // namespace

void waitPatiently(const std::shared_ptr<Request>& request, const QString& path) {
  if (request->waitUntil(Clock::now() + std::chrono::milliseconds(kNoteAfterMs))) return;
  if (QWidget* window = workingWindow()) {
    const int id = SlowReadNote::show(window, path);
    window->repaint();  // painted now: the GUI thread goes on waiting
    // Blocks without running the event loop, so the window takes no input and is not painted again
    // until the request is done.
    request->waitDone();
    SlowReadNote::end(id);
    return;
  }
  // No window of the program yet (the start reads its project file first).
  auto* note = new QLabel(QStringLiteral("正在读取“%1”……").arg(QDir::toNativeSeparators(path)));
  note->setObjectName(QStringLiteral("SlowReadNote"));
  note->setTextFormat(Qt::PlainText);
  note->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  note->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; border: 1px solid gray; padding: 6px;"));
  note->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    note->move(screen->geometry().center() - note->rect().center());
  note->show();
  // show() alone would leave the painting to the event loop, which does not run during the wait
  // below.
  note->repaint();
  request->waitDone();
  delete note;
}

void sayLate(const std::shared_ptr<Request>& request, const QString& path) {
  QWidget* window = workingWindow();
  if (!window) return;
  const int id = SlowReadNote::show(window, path);
  // No context is given, so the note is ended even if the window has gone by then.
  request->whenDone(nullptr, [id] { SlowReadNote::end(id); });
}

void sayWhileSaving(const std::shared_ptr<Request>& request, const QString& path) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || request->done()) return;
  QTimer::singleShot(kNoteAfterMs, app, [request, path] {
    // A save that finished during the 3000 ms gets no note.
    if (request->done()) return;
    QWidget* window = workingWindow();
    if (!window) return;
    const int id = SlowReadNote::showSaving(window, path);
    request->whenDone(nullptr, [id] { SlowReadNote::end(id); });
  });
}

// A count rather than a flag, so that the end of an inner Patient does not end an outer one; it is
// kept per thread and has no effect on others.
Patient::Patient() { ++t_patient; }
Patient::~Patient() { --t_patient; }
bool Patient::now() { return t_patient > 0; }

}  // namespace SmallFiles
