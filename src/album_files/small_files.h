#pragma once
// The reader and the writer of the album's small files (project, link,
// object and interface files, texts): a few reader threads and one writer
// thread, and two looker threads for the names of a share's folders that
// the GUI thread looks up, each taking requests from a queue, started when
// first needed and alive as long as the program. No thread is started per
// read, look, click or save.
//
// A request owns everything its work needs (copies, and shared pointers to
// what it fills in), so whoever waits for it may stop waiting at any time:
// the GUI thread waits at most until its event's deadline (EventDeadline)
// and takes the result later, when the request is done; any other thread
// waits until it is done. The reader runs its requests side by side (a read
// that stalls holds up only its own thread); the writer runs its requests
// one after another, in the order they were given, so that a file saved
// before another (the undo copy before the project file) is on disk first.
//
// None is ever joined: a read of a share that went away stays where it
// is until the process ends. The end waits for the writer (the person's
// work) as app/program_end.h says.
#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/error.h"

class QObject;

namespace SmallFiles {

using Clock = std::chrono::steady_clock;

// One piece of work given to the reader or the writer.
class Request {
 public:
  bool done() const;
  // Waits until it is done: on the GUI thread at most until the present
  // event's deadline, on any other thread for as long as it takes. Whether
  // it is done.
  bool wait() const;
  // Waits until it is done, on any thread.
  void waitDone() const;
  // Waits at most until `until`. Whether it is done.
  bool waitUntil(Clock::time_point until) const;
  // `then` runs on the GUI thread once the request is done (as a queued
  // call, also when it is done already), unless `context` is gone by then.
  void whenDone(QObject* context, std::function<void()> then);

  // Called by the thread that ran the work.
  void finish();
  // The work did not do what it was given (a save that failed), said by it.
  void setFailed();
  bool failed() const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool done_ = false;
  bool failed_ = false;
  struct Then;
  static void post(std::shared_ptr<Then>&& then);
  std::vector<std::shared_ptr<Then>> then_;
};

// Runs `work` on the reader. The request is done when `work` has returned.
std::shared_ptr<Request> read(std::function<void()> work);
// Runs `work` on the writer, after everything given to it before.
std::shared_ptr<Request> write(std::function<void()> work);
// Runs `work` on the looker: a look at a name in a folder of a share that
// the GUI thread could not wait for (folder_index.h), apart from the reads
// and the saves, so that one held up by the share holds up neither.
std::shared_ptr<Request> look(std::function<void()> work);

// Whether the writer has nothing queued or under way.
bool writerIdle();
// Waits until the writer has nothing queued or under way, at most until
// `until`. Whether it has none.
bool waitForWriter(Clock::time_point until);
// Waits until the writer has nothing queued or under way.
void waitForWriter();

// The threads the reader and the writer have started in this process (they
// never end). For tests and benchmarks.
int threadsStarted();

// Whether this is the GUI thread (the thread of an application with windows).
bool onGuiThread();

// While one lives on the GUI thread, a read of a small file the program has
// not read yet is waited for until it comes (a note says so after a few
// seconds), past the event's deadline: the start, whose windows are laid out
// from the project file, and the end. Anywhere else on the GUI thread a read
// whose file is not held by the deadline throws LateRead.
class Patient {
 public:
  Patient();
  ~Patient();
  Patient(const Patient&) = delete;
  Patient& operator=(const Patient&) = delete;
  static bool now();
};

// A read the GUI thread could not wait for (a file not held yet, on a disk
// that stalls): it ends the handler without a box, a note at the foot of the
// window saying what is being read until it comes.
class LateRead : public Error {
 public:
  explicit LateRead(QString path) : Error(QString()), path_(std::move(path)) {}
  const QString& path() const { return path_; }

 private:
  QString path_;
};

// What a click, a load or an edit that needs a file fresh finds: the look
// at it when one is due or under way (null when none), whether a copy
// answers meanwhile, which version of the file that copy is, and whether the
// look was under way before it asked (joined).
struct Freshness {
  std::shared_ptr<Request> look;
  bool held = false;
  quint64 version = 0;
  bool joined = false;
};

// How long a read or a save runs before a note says so.
constexpr int kNoteAfterMs = 3000;

// The notes (album_files/slow_read_note.h), on the window the person works
// in (the active one, else the first shown), GUI thread only:
// Waits until `request` is done, however long it takes, saying after
// kNoteAfterMs that `path` is being read (in a small window of its own while
// no window shows): the patient reads of the start and the end.
void waitPatiently(const std::shared_ptr<Request>& request, const QString& path);
// Says at once that `path` is being read, until `request` is done: an event
// that could not wait for it ended (LateRead).
void sayLate(const std::shared_ptr<Request>& request, const QString& path);
// Says that `path` is being saved while `request` is not done, from
// kNoteAfterMs after now.
void sayWhileSaving(const std::shared_ptr<Request>& request, const QString& path);

}  // namespace SmallFiles
