#pragma once
// The per-user folder attachments are unpacked into before the desktop opens
// them: the cache location + "/attachments" (mode 0700). Each run of the
// program unpacks into a folder of its own there ("tessaly-run-XXXXXX", a
// name only this program makes), which it holds locked (flock) while it
// runs; each opening gets a new folder inside it.
//
// A copy handed to the desktop stays while the program runs (the desktop's
// program may read it any time). At the next start the run folders whose
// run has ended (nothing holds their lock) are removed with everything in
// them: the copies an earlier run left behind, and the folders of one opening
// each ("XXXXXX") that versions before the run folders left there. A folder
// of a run still going (another album playing) is left alone, and so is
// every other name.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <atomic>
#include <memory>

class QTemporaryDir;

namespace AttachmentCache {

// The folder attachments are unpacked into (it may not exist yet).
QString root();

// Bytes a new file of the cache may take: the free room of its disk (for
// this user), and no more than the process's file size limit.
qint64 room();

// A new empty private folder for one opening, inside this run's own folder,
// removed with its content when the object goes (unless told to stay, as
// QTemporaryDir). Raises Error "Cannot create folder <root>" when it cannot
// be made.
std::unique_ptr<QTemporaryDir> newFolder();

// Removes the run folders of runs that have ended, with their content;
// stops early when `stop` is set. Returns the folders removed.
QStringList removeLeftovers(const std::atomic<bool>* stop = nullptr);

// removeLeftovers() on a thread of its own (a run still going is ended first).
void removeLeftoversAhead();
// Waits for that run to end; with `cancel` it stops at its next file.
// Returns the folders it removed (none when no run was started).
QStringList finishRemoving(bool cancel = false);

}  // namespace AttachmentCache
