#pragma once
// Whether a file can be read as a file, and why not: a regular file (never a
// folder, a FIFO or a device, which would hang or never end a read) that this
// process may open, and, for a file the album names, one inside the album
// folder. Looked at as AlbumFile reads it: opened without waiting (a FIFO is
// never waited for) beneath the album folder, then the opened file looked at.
#include <QString>

#include "platform/album_file.h"

namespace ReadableFile {

// Why `path` cannot be read ("Is a directory", "Permission denied", "Not a
// regular file", "Outside the album folder"); empty when it can, and when
// there is nothing there.
QString whyNot(const QString& path, AlbumFile::Place place = AlbumFile::Place::Album);

// The words for the reason AlbumFile::open() left in errno (ENOENT too: "No
// such file or directory").
QString reason(int error);

}  // namespace ReadableFile
