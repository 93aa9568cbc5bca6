#pragma once
// What the controls and services of this layer need of the program's files.
// A file they are told to read (a sound, a song, a start page, a picture read
// again at another size) is opened through openToRead, a file they save whole
// (the per-user settings) through saveWhole, and before a handler ends or
// another program reads the files, the album's pending saves are written
// (flushPendingWrites). The album's file layer (src/album_files/) defines the
// first three: a file the album names is opened only beneath the album folder
// (album_files/album_file.h), a save is atomic (album_files/atomic_file.h),
// profile-file saves wait until the command ends (album_files/ini_file.h).
// Nothing of this layer includes that one.
#include <sys/stat.h>

#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <memory>

// Where a file that is read may lie.
enum class FilePlace {
  Album,   // a file the album names: only inside the album folder
  Chosen,  // a file the person chose: anywhere
};

namespace FileAccess {

// `path` opened for reading: a regular file, opened without waiting; null
// when it cannot be, errno saying why (ENOENT, EXDEV for a place outside the
// album folder, EISDIR, EINVAL for no regular file, or the system's reason).
// `status`, when given, receives what fstat said of the opened descriptor.
std::unique_ptr<QFile> openToRead(const QString& path, FilePlace place = FilePlace::Album,
                                  struct stat* status = nullptr);

// `bytes` saved whole as `path`, atomically; false, with `error` set when
// given, when it could not be.
bool saveWhole(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Writes every profile-file change still waiting for its command to end.
void flushPendingWrites();

// A name under which a reader that only takes names (the media framework)
// reads exactly the file `file` opened, whatever its own name leads to
// meanwhile; valid while `file` stays open.
QString nameOfOpened(const QFile& file);

}  // namespace FileAccess
