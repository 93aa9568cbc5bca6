#pragma once
// Whether a file can be read as a file, and why not: a regular file (never a
// folder, a FIFO or a device, which would hang or never end a read) that this
// process may open, and, for a file the album names, one inside the album
// folder. Looked at as AlbumFile reads it: opened without waiting (a FIFO is
// never waited for) beneath the album folder, then the opened file looked at.
#include <QString>

#include "album_files/album_file.h"

namespace ReadableFile {

// Why `path` cannot be read ("是一个目录", "权限不够", "不是普通文件", a link
// refused); empty when it can, and when there is nothing there.
QString whyNot(const QString& path, AlbumFile::Place place = AlbumFile::Place::Album);

// Why a file the album names below its folder is not read although something
// stands there: a link on the way that is absolute or leads out of the album
// folder, a FIFO or a device, a file the system will not open. Empty when it
// is read, when nothing stands there (or a folder), and for a path named
// outside the album folder, which names a missing file.
QString whyNotInside(const QString& path);

// The words for the reason AlbumFile::open() left in errno (ENOENT too:
// "没有那个文件或目录"), beside cannotReadMessage() (platform/system_reason.h).
// A link that is absolute or leads out of the album folder (EXDEV), and what
// is no regular file, are said in the program's words.
QString reason(int error);

}  // namespace ReadableFile
