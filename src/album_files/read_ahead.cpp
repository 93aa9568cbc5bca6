#include "album_files/read_ahead.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "album_files/event_deadline.h"
#include "album_files/ini_file.h"
#include "album_files/slow_read_note.h"
#include "platform/error.h"

namespace ReadAhead {

void profileFiles(const QStringList& paths) {
  if (paths.isEmpty()) return;
  std::thread([paths] {
    for (const QString& path : paths) IniFile(path).SectionExists(QString());
  }).detach();
}

bool heldWithin(const QString& path, int waitMs, QObject* near, std::function<void()> whenRead) {
  if (IniFile(path).held()) return true;
  struct State {
    std::mutex mutex;
    std::condition_variable done;
    bool read = false;
    bool late = false;  // the GUI thread went on without it
    int note = 0;
    std::function<void()> whenRead;
  };
  const auto state = std::make_shared<State>();
  state->whenRead = std::move(whenRead);
  std::thread([state, path] {
    IniFile(path).SectionExists(QString());
    std::lock_guard lock(state->mutex);
    state->read = true;
    state->done.notify_all();
    QCoreApplication* app = QCoreApplication::instance();
    if (!state->late || !app) return;
    QMetaObject::invokeMethod(
        app,
        [state] {
          SlowReadNote::end(state->note);
          guard(state->whenRead);
        },
        Qt::QueuedConnection);
  }).detach();
  std::unique_lock lock(state->mutex);
  // Within the event's deadline too: the rest of the click waits on it.
  const auto until = std::min(EventDeadline::until(), EventDeadline::Clock::now() + std::chrono::milliseconds(waitMs));
  if (state->done.wait_until(lock, until, [&] { return state->read; })) return true;
  state->late = true;
  state->note = SlowReadNote::show(near, path);
  return false;
}

}  // namespace ReadAhead
