#pragma once
// Waits for the writer of the album's small files (small_files.h) on the GUI
// thread, where the person's own act needs the saves on disk: another
// program reads the album's files (a test run, a relaunch, a file opened by
// the desktop, the builder's copy), or the program ends. The writer has
// them within the event's deadline on a disk that answers; when a save is
// held up longer, a small window says which file ("正在保存“sys.dat”……"),
// the event loop running meanwhile (windows paint, timers go on), and its
// "不再等待" (or its close, or Escape) stops the wait.
#include <QStringList>

namespace SaveWait {

// Gives the writes not saved yet to the writer and waits for it as said
// above. True when everything given to it is saved (or failed, and said);
// false when the person stopped waiting. On any other thread: waits until
// the writer is done.
bool untilSaved();

// The wait of the program's end: the saves queued or under way, however long
// they take, until the person stops waiting; then what is not saved is said
// (the files, in one message). True when nothing was left unsaved.
bool atEnd();

// For tests: the window shown while a save is held up stops waiting at once
// when set (as if "不再等待" was pressed when it shows).
void setStopAtOnce(bool stop);

}  // namespace SaveWait
