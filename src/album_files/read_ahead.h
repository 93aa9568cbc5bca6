#pragma once
// The album's small files a click, a page or an edit needs, read ahead and
// waited for within the event's deadline (EventDeadline), never longer.
//
// profileFiles() gives the link files of every main control to the reader
// (small_files.h) once the album is shown: a click later answers from memory
// and opens nothing. heldWithin() is the wait of one click: the profile files
// and texts it reads are looked at when due (a change told; in a blind
// folder, not looked at for a second), and the click goes on when they are
// there by the deadline; when they come later, the click is made when they
// come, unless another came first (the caller's whenRead decides).
#include <QStringList>
#include <functional>

class QObject;

namespace ReadAhead {

// Gives `paths` (profile files of the album, as IniFile names them) to the
// reader, each kept in memory as IniFile keeps the files used last. Nothing
// waits for them.
void profileFiles(const QStringList& paths);

// What one click reads.
struct Needs {
  QStringList profiles;  // profile files (IniFile)
  QStringList texts;     // texts (AlbumText)
};

// Whether the files answer from memory, fresh, within `waitMs` and the
// event's deadline (the GUI thread waits that long at most). When a look
// goes on past it:
//  - every file has a copy held: true, and the click goes on with them; when
//    a look brings another version of a file, `whenRead(false)` runs on the
//    GUI thread (under guard()): what the click shows of it is shown again;
//  - a file has none yet: false; a note at the foot of `near`'s window after
//    a few seconds says what is read, and when all have come
//    `whenRead(true)` runs (the click is made then), the note gone.
// `whenRead` does not run once `near` is gone.
using WhenRead = std::function<void(bool waited)>;
bool heldWithin(const Needs& needs, int waitMs, QObject* near, WhenRead whenRead);

}  // namespace ReadAhead
