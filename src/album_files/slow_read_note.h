#pragma once
// A note at the foot of a window that what it shows is still being read, for
// reads a slow disk holds up: one short line, "正在读取“1.jpg”……" for one
// file, "正在读取 3 个文件……" for more; a save held up says
// "正在保存“sys.dat”……" the same way, before the reads. It takes no input and blocks nothing;
// it counts only the reads the window still waits for (a page that went takes
// its reads with it) and goes when the last of them ends. Each file counts
// once, however many boxes wait for it. GUI thread only.
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace SlowReadNote {

// Says that `path` is being read for `box` (a widget; on its window), for as
// long as `wanted` says the box still waits for it (none: until it ends); the
// id to end it with, 0 when nothing is said (no widget).
int show(QObject* box, const QString& path, std::function<bool()> wanted = {});
// Says that `path` is being saved, on the window of `box`.
int showSaving(QObject* box, const QString& path);
// The read is over: the note counts it no more, and goes with its last read.
void end(int id);
// Reads the boxes no longer wait for (their page went) are not counted any
// more: the notes say what their windows still wait for.
void refresh();
// What the notes say now, one line per window (for tests).
QStringList shown();

}  // namespace SlowReadNote
