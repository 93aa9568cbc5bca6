#pragma once
// An album on a place that cannot be written (a read-only disc or share, a
// folder this user may not change): said once, in the program's words, when
// the designer starts on it or at the first edit that finds it, and the
// refusals of later saves say nothing more.
#include <QString>

namespace ReadOnlyAlbum {

// Whether the album folder cannot be written: its file system is mounted
// read-only, or the folder does not take new files from this user. False
// while no album folder is known.
bool isReadOnly();

// "相册…不能在这里修改" for the album folder.
QString text();

// Shown once per run through the message service, when the album folder is
// read-only (the designer's start).
void sayIfReadOnly();

// Whether a save of `file` failed because the album folder is read-only;
// `message` then is what to throw: text() the first time it is said, empty
// (an Error guard() shows no box for) once it has been.
bool refusal(const QString& file, QString& message);

}  // namespace ReadOnlyAlbum
