#pragma once
// Temporary files a save leaves behind when the program is killed in the
// middle of it: every save of a file writes a hidden temporary file beside
// its target (".sys.dat.tessaly-AbCdEf", album_files/atomic_file.h) and renames
// it over the target. At start the leftovers of earlier runs are removed from
// the album folder and its data folder, so that nothing (the album builder
// included) takes them for album files. Only names of that shape, which only
// this program makes, that are plain files older than this process: never a
// name a person could have given a file of theirs. Only what really lies
// inside the album: a data folder that leads out of it (a link) is not
// walked.
//
// The start does it on a thread of its own after the start window's first
// paint (removeAhead); the program's end cancels it (finishRemoving).
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chrono>

namespace SaveLeftovers {

// The moment this process started (nanoseconds since the epoch).
qint64 processStartNs();

// Whether `name` is the name of a save's temporary file.
bool isLeftover(const QString& name);

// Removes the leftovers modified before `beforeNs` from the album folder and
// its data folder; returns the paths removed.
QStringList remove(const QString& albumFolder, qint64 beforeNs = processStartNs());

// remove() on a thread of its own (GUI thread; a run still going is ended
// first).
void removeAhead(const QString& albumFolder, qint64 beforeNs = processStartNs());
// Waits for that run to end; with `cancel` it stops at its next file. Returns
// the paths it removed (none when no run was started).
QStringList finishRemoving(bool cancel = false);
// Tells that run to stop and waits for it at most `within` (the program
// ends): false when it has not ended by then, a folder held up by a slow
// disk; its thread is left to the end of the process.
bool stopRemoving(std::chrono::milliseconds within);

}  // namespace SaveLeftovers
