#pragma once
// The names of folders, for lookups without regard to case, kept in memory
// and kept up to date with the names that change (the album's folder watch,
// folder_watch.h), so that a lookup lists no folder again while its names
// come and go, and a folder the watch says is current is answered without a
// system call.
//
// Below the album folder (kindBeneath, namesBeneath) each folder is known by
// its place below the album folder's descriptor: opened beneath it once, its
// exact names looked at once each (fstatat on the kept descriptor) and its
// names listed once when a lookup without regard to case needs them; a name
// that changes, a folder on the way renamed or removed, forgets what was
// kept of it. A blind folder (a share changed on its server: nothing tells)
// has its exact names looked at each time (on its kept descriptor, no open)
// and is listed again off the calling thread, about every second while its
// time moves; the last listing answers meanwhile. The GUI thread's look at
// an exact name there is made by the looker (small_files.h) and waited for
// until the event's deadline: a share that holds it up (its server away, or
// a rename of another name in the folder held up, for which the kernel
// holds every lookup in the folder) is answered from the last listing. A folder whose changes
// were lost (more at once than the kernel queues for the watch: see
// folder_watch.h) answers the same way until it has been opened again by
// its place and listed again on a thread of its own, at once.
//
// Elsewhere (namesFolding: a folder the caller opened, known by its device
// and inode: lookups by path, outside the album folder or while none is
// known) a blind folder, or one whose changes could not all be told, is
// listed afresh on the calling thread, at most every few hundred
// milliseconds.
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class BeneathFolder;

namespace FolderIndex {

// What the listing tells of a name: a folder, a regular file, something
// else (a FIFO, a device ...), or nothing sure (a symbolic link, or a file
// system that does not tell): the caller looks at the name where it needs to
// know.
enum class Kind { Folder, File, Other, Unknown };

struct Name {
  QString name;
  Kind kind;
};

// The names in the folder open as `folder` (a descriptor open for reading,
// O_DIRECTORY; the caller keeps and closes it) whose case-folded form is
// `folded`, in name order. Nothing is opened but `folder` itself.
QList<Name> namesFolding(int folder, const QString& folded);

// What `relative` ("data/pic/1.jpg", as BeneathFolder::below gives it) is
// beneath `root`, links followed while they stay inside (a link is looked at
// each time): Missing, or a regular File, a Folder, or Other.
enum class Entry { Missing, File, Folder, Other };
Entry kindBeneath(const std::shared_ptr<const BeneathFolder>& root, const QByteArray& relative);

// The names of the folder `relative` (empty: the album folder) beneath
// `root` whose case-folded form is `folded`, in name order; `listed` is false
// when the folder cannot be opened or listed.
QList<Name> namesBeneath(const std::shared_ptr<const BeneathFolder>& root, const QByteArray& relative,
                         const QString& folded, bool& listed);

// For tests: called on the thread that looks again at a folder whose
// changes were lost, before it opens and lists it (null for none). A watcher
// that waits stands in for a slow listing.
using RelistWatcher = void (*)(const QByteArray& relative);
void watchRelists(RelistWatcher watcher);
// How many folder listings this thread made (for tests).
quint64 listedHere();
// For tests: called on the thread that looks at an exact name of a folder,
// before it looks (null for none). One that waits stands in for a share
// that holds the look up.
using LookWatcher = void (*)(const QByteArray& name);
void watchLooks(LookWatcher watcher);
// Tells the watcher of a look at `name` about to be made elsewhere (a path
// resolved name by name).
void aboutToLook(const QByteArray& name);

}  // namespace FolderIndex
