#pragma once
// The one watch on the album's folders (inotify), shared by everything that
// keeps something of a folder in memory: the name indexes of the lookups
// (folder_index.h) and the small files held in memory (ini_document.h,
// album_text.h). Each keeper adds a listener on a folder it opened; the
// listener is told of every change of a name in it (made, removed, renamed,
// written, its attributes changed) and of the folder itself going, and keeps
// what it holds until told.
//
// The changes are read by a thread of the watch as they come, however many
// come at once, and by any thread that is about to answer from memory
// (catchUp(): what is still queued on the watch's descriptor, no open, once
// per Moment), so that a change another program finished is seen at the
// next read after it. Changes count as lost (every listener is told
// IN_Q_OVERFLOW: everything is unsure) only when a thread about to answer
// finds more queued than it reads itself (64 KiB: some 2,000 changes, at
// least 240 whatever the names; the watch's thread reads them meanwhile),
// or beyond the kernel's queue (/proc/sys/fs/inotify/max_queued_events,
// 16,384 changes unless the system was set otherwise). A folder whose changes the system
// cannot tell (a network share or a user-space file system, changed on its
// server; no watch left) is "blind": its keepers look at it again themselves:
// the name indexes at most about every second, on a thread of their own
// (everySecond()), the small files held in memory when they are needed.
//
// The watch's thread is never joined: it ends with the program, whatever it
// is doing, and touches nothing that goes before the program's end.
#include <sys/types.h>

#include <QByteArrayView>
#include <functional>
#include <mutex>

namespace FolderWatch {

// Guards every listener call and what the keepers keep under it.
std::mutex& mutex();

// What a listener is told: the event's mask (IN_CREATE, IN_DELETE,
// IN_MOVED_FROM, IN_MOVED_TO, IN_MODIFY, IN_CLOSE_WRITE, IN_ATTRIB, IN_ISDIR;
// IN_DELETE_SELF / IN_MOVE_SELF / IN_IGNORED for the folder itself;
// IN_Q_OVERFLOW when changes were lost: everything is unsure) and the name
// in the folder (empty for the folder itself). Called with mutex() held.
using Listener = std::function<void(uint32_t mask, QByteArrayView name)>;

// Adds `listener` on the folder open as `folder` (a descriptor; the watch is
// taken on what it names, not on a name). An id for remove(), or 0 when the
// folder is blind (nothing is told of it). Called with mutex() held.
int add(int folder, Listener listener);
// Takes a listener away (with mutex() held); its watch goes with its last.
void remove(int id);

// Reads the changes told so far and tells their listeners (with mutex()
// held): what is queued, read without waiting, or a loss when that is more
// than a burst (see above); inside a Moment, only the first call reads.
void catchUp();

// While one lives on this thread, what the watch told at its first catchUp()
// stands: later ones read nothing until the outermost one ends (one lookup
// of a stored path, a click's reads, a load: what another program changes in
// their few milliseconds shows at the next).
class Moment {
 public:
  Moment();
  ~Moment();
  Moment(const Moment&) = delete;
  Moment& operator=(const Moment&) = delete;
};

// Whether the folder open as `folder` is blind: on a file system whose
// changes on another machine are not told (NFS, SMB, FUSE, 9p ...).
bool blind(int folder);

// Runs `look` on a thread of the watch's own about every second, without
// mutex() held, for as long as it returns true (the looks at blind folders
// and the files in them). A look that stalls holds up only the others.
void everySecond(std::function<bool()> look);

// For tests and benchmarks: every folder taken as blind (a share whose
// changes come from its server), as long as it is set.
void setAllBlind(bool blind);
// How many reads of the watch's descriptor were made (for tests).
quint64 reads();
// How many times changes were counted as lost in this process (for tests
// and benchmarks).
quint64 losses();

}  // namespace FolderWatch
