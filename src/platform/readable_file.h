#pragma once
// Whether a file can be read as a file: a regular file (never a folder, a FIFO
// or a device, which would hang or never end a read) that this process may
// open. Looked at without blocking: a FIFO is never opened.
#include <QString>

namespace ReadableFile {

// Why `path` cannot be read ("Is a directory", "Permission denied", "Not a
// regular file"); empty when it can, and when there is nothing there.
QString whyNot(const QString& path);

}  // namespace ReadableFile
