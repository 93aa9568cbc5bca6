#pragma once
// How long the GUI thread may wait for the disk in one turn of its event loop
// (a click, a timer's tick, the start before the event loop runs): every wait
// (the page's pictures, then the page picture after them, a small file)
// shares one deadline, set by the first wait bound() from then, and forgotten
// when the event loop next sends its posted events. So it is one deadline per
// pass of posted events, not per event: what the loop handles before that
// pass shares it (a timer's tick and a click dispatched in the same turn, the
// queued calls ahead of the one it posted). A nested loop (a modal dialog's)
// has deadlines of its own, and the event that opened it takes a new one
// after it: the time a person spends in the dialog does not count. A reader
// whose wait reaches it gives its result later, when it has it; no caller
// passes the deadline on. GUI thread only.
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
