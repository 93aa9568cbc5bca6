#pragma once
// Why a file operation failed, in the system's words, shown beside the
// program's own message: "无法写入文件：<path>: 设备上没有空间".
#include <QString>
#include <cerrno>

class QFileDevice;

// The message with the reason beside it; the message alone when the reason
// is not known.
QString withReason(const QString& message, const QString& reason);
// The system's text for an errno value, in Chinese for those file
// operations meet ("文件过大" for EFBIG, "符号链接的层数过多" for ELOOP), as
// the program's own texts are, whatever the person's locale; an error
// without Chinese words in the system's own. Empty for 0.
QString systemReason(int error);
// What a failed read of a file says: "无法读取文件：<path>: <reason>" (the
// reason left out when none is known).
QString cannotReadMessage(const QString& path, const QString& reason);
// The reason a file failed, in the words of systemReason(int) when it is one
// of the system's errors; empty when it reports none.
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
