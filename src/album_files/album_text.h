#pragma once
// Text files an album shows: "\DATA\begin.txt", the items' texts, any text
// read into a memo. Each is read whole and laid out on the GUI thread, so it
// is read only from a regular file (a FIFO or a device would never end) no
// larger than AlbumFileSize::kTextBytes; one the album names is read only
// where it really lies inside the album folder (AlbumFile: a symbolic link out
// of it is refused like a name outside it). Text is GBK on disk.
//
// A text of the album (below the album folder) is held as profile files are
// (ini_file.h): read by the reader (small_files.h), answered from memory, and
// read again when the folder watch tells of a change, or, in a blind folder,
// when it is needed again a second or more after it was last read. The GUI
// thread waits for a read at most until its event's deadline: a text held
// answers meanwhile, and one not read yet ends the event (LateRead) unless
// the start waits for it.
#include <QString>
#include <memory>
#include <optional>

#include "album_files/album_file.h"

#include "album_files/small_files.h"

namespace AlbumText {

using Place = AlbumFile::Place;

// The text of `path`; nothing when it names no regular file that can be
// read, or (Place::Album) one whose real place is outside the album folder.
// Throws Error(AlbumFileSize::message(path, kTextBytes)) when it is larger,
// and unreadableMessage() when its read fails or comes short (never taken
// for an empty text).
std::optional<QString> read(const QString& path, Place place = Place::Album);

// For a click that needs the text fresh: its read when one is due (one under
// way is joined); the version is another after every read that found
// another text.
SmallFiles::Freshness freshen(const QString& path);
quint64 version(const QString& path);

// "无法读取文件：<path>: <reason>" (cannotReadMessage, platform/system_reason.h).
QString unreadableMessage(const QString& path, const QString& reason);

}  // namespace AlbumText
