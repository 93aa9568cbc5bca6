#include "album_files/event_deadline.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <optional>

namespace EventDeadline {

namespace {
std::chrono::milliseconds g_bound{100};
std::optional<Clock::time_point> g_until;
quint64 g_event = 0;  // counts the deadlines set
}  // namespace

Clock::time_point until() {
  if (!g_until) {
    g_until = Clock::now() + g_bound;
    // The event loop runs this once the event is over (or a nested loop
    // does, while the event waits for a person).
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
