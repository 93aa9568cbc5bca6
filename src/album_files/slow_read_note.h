#pragma once
// A note at the foot of a window that a file is still being read
// ("正在读取“D:\相册\1.jpg”……"), for reads a slow disk holds up. It takes no
// input and blocks nothing; it goes when the last read it names ends. Each
// file is named once, however many boxes wait for it. GUI thread only.
#include <QString>
#include <QStringList>

class QObject;

namespace SlowReadNote {

// Says that `path` is being read, on the window of `near` (a widget, or
// nothing shown when it is none); the id to end it with, 0 when nothing is said.
int show(QObject* near, const QString& path);
// The read is over: its line goes, and the note with its last line.
void end(int id);
// What the notes say now, one line per file (for tests).
QStringList shown();

}  // namespace SlowReadNote
