#pragma once
// A long copy on a worker thread behind a progress window: the event loop
// keeps running meanwhile (the album's music and timers go on, windows
// paint), the window is modal so that nothing else starts, and its "取  消"
// (or its close, or Escape) stops the copy at its next piece. The end of the
// program (its event loops asked to quit) stops it too. run() returns only
// when the worker has ended: nothing of the copy goes on after it.
#include <QString>
#include <atomic>
#include <functional>

namespace CopyProgress {

enum class Outcome { Done, Failed, Cancelled };

// The worker's part: it adds the bytes it has copied to `done`, looks at
// `stop` between pieces, and returns false when it stopped or failed.
using Work = std::function<bool(const std::atomic<bool>& stop, std::atomic<qint64>& done)>;

// Runs `work` on a worker thread while a window shows `label` (plain text)
// and how much of `total` bytes is done. Cancelled when the person or the
// program's end stopped it (whatever the work then returned); an Error the
// work raised is raised here again, on the calling thread.
Outcome run(const QString& label, qint64 total, const Work& work);

}  // namespace CopyProgress
