#include "album_files/event_deadline.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <optional>

namespace EventDeadline {

namespace {
std::chrono::milliseconds g_bound{100};
std::optional<Clock::time_point> g_until;
int g_level = 0;      // the event loop level the deadline was set at
quint64 g_event = 0;  // counts the deadlines set

int loopLevel() {
  const QThread* thread = QThread::currentThread();
  return thread ? thread->loopLevel() : 0;
}
}  // namespace

Clock::time_point until() {
  // A deadline set in another loop than this one's (an event of a modal
  // dialog's loop, or the event that opened it) is not this event's.
  if (g_until && g_level != loopLevel()) g_until.reset();
  if (!g_until) {
    g_until = Clock::now() + g_bound;
    g_level = loopLevel();
    // The event loop runs this when it next sends its posted events (or a
    // nested loop does, while the event waits for a person).
    const quint64 event = ++g_event;
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(
          app, [event] {
            if (event == g_event) g_until.reset();
          },
          Qt::QueuedConnection);
  }
  return *g_until;
}

std::chrono::milliseconds bound() { return g_bound; }

void setBound(std::chrono::milliseconds bound) {
  g_bound = bound;
  reset();
}

void reset() {
  g_until.reset();
  ++g_event;
}

}  // namespace EventDeadline
