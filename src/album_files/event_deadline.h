#pragma once
// How long the GUI thread may wait for the disk in one event (a click, a
// timer's tick, the start before the event loop runs): every wait inside the
// event (the page's pictures, then the page picture after them, a small file)
// shares one deadline, set by the event's first wait bound() from then and
// over once the thread is back in its event loop (or in a nested one, a
// dialog's). A reader whose wait reaches it gives its result later, when it
// has it; no caller passes the deadline on. GUI thread only.
#include <chrono>

namespace EventDeadline {

using Clock = std::chrono::steady_clock;

// When the present event's waits end (set now, when none is set yet).
Clock::time_point until();
// The longest one event waits for the disk in all: about two frames, so that
// a local disk's pictures come within it and a page shows whole in one paint.
std::chrono::milliseconds bound();
// Sets the bound; the present event's deadline is set again by its next wait.
void setBound(std::chrono::milliseconds bound);
// The present event's deadline is forgotten, as when the event loop runs: the
// next wait sets one anew.
void reset();

}  // namespace EventDeadline
