#pragma once
// Text files an album shows: "\DATA\begin.txt", the items' texts, any text
// read into a memo. Each is read whole and laid out on the GUI thread, so it
// is read only from a regular file (a FIFO or a device would never end) no
// larger than AlbumFileSize::kTextBytes; one the album names is read only
// where it really lies inside the album folder (AlbumFile: a symbolic link out
// of it is refused like a name outside it). Text is GBK on disk.
#include <QString>
#include <optional>

#include "album_files/album_file.h"

namespace AlbumText {

using Place = AlbumFile::Place;

// The text of `path`; nothing when it names no regular file that can be
// read, or (Place::Album) one whose real place is outside the album folder.
// Throws Error(AlbumFileSize::message(path, kTextBytes)) when it is larger,
// and unreadableMessage() when its read fails or comes short (never taken
// for an empty text).
std::optional<QString> read(const QString& path, Place place = Place::Album);

// "无法读取文件：<path>: <reason>" (cannotReadMessage, platform/system_reason.h).
QString unreadableMessage(const QString& path, const QString& reason);

}  // namespace AlbumText
