#pragma once
// Why a file operation failed, in the system's words, shown beside the
// program's own message: "Unable to write to <path>: No space left on device".
#include <QString>
#include <cerrno>

class QFileDevice;

// The message with the reason beside it; the message alone when the reason
// is not known.
QString withReason(const QString& message, const QString& reason);
// The system's text for an errno value ("File too large"); empty for 0.
QString systemReason(int error);
// The reason a file failed, empty when it reports none.
QString systemReason(const QFileDevice& file);

// Why a file of `size` bytes cannot be written at `path`, as far as the
// system tells without writing: its folder missing or not writable, the
// process's file-size limit, the free room of the disk. Empty when none of
// these stands in the way.
QString whyNotWritable(const QString& path, qint64 size);
// The same for a file in the folder open as `folder` (a descriptor).
QString whyNotWritableIn(int folder, qint64 size);
// The reason a write of `size` bytes through `file` (at `path`) failed: what
// stands in the way of such a file, else what the file reports. Qt's files
// often report a short write without a reason.
QString writeFailure(const QFileDevice& file, const QString& path, qint64 size);
