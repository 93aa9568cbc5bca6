#pragma once
// The album's profile files read into memory ahead of need, on a thread of
// their own (the link files of every main control, once the album is shown):
// a click later answers from memory and opens nothing, and a disk that
// stalls holds up that thread, not the GUI. The thread is never waited for;
// it ends with the program whatever it is doing.
#include <QStringList>
#include <functional>

class QObject;

namespace ReadAhead {

// Reads `paths` (profile files of the album, as IniFile names them) on a
// thread of their own, each kept in memory as IniFile keeps the files used
// last.
void profileFiles(const QStringList& paths);

// Whether the profile file `path` answers from memory now, or after a read
// on a thread of its own that ends within `waitMs` and the event's deadline
// (EventDeadline: the GUI thread waits that long at most). When it does not, false: the read goes on, a note at the
// foot of `near`'s window says so, and when it ends `whenRead` runs on the
// GUI thread (under guard()), the note gone.
bool heldWithin(const QString& path, int waitMs, QObject* near, std::function<void()> whenRead);

}  // namespace ReadAhead
