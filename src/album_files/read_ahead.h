#pragma once
// The album's profile files read into memory ahead of need, on a thread of
// their own (the link files of every main control, once the album is shown):
// a click later answers from memory and opens nothing, and a disk that
// stalls holds up that thread, not the GUI. The thread is never waited for;
// it ends with the program whatever it is doing.
#include <QStringList>

namespace ReadAhead {

// Reads `paths` (profile files of the album, as IniFile names them) on a
// thread of their own, each kept in memory as IniFile keeps the files used
// last.
void profileFiles(const QStringList& paths);

}  // namespace ReadAhead
