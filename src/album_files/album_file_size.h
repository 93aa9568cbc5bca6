#pragma once
// Files an album makes the program read whole and then parse or lay out on the
// GUI thread: the project, interface and link files, the start page and the
// lyrics. No real album comes near these sizes (the largest link files, of
// thousands of pages, stay below a megabyte); a larger file is refused with
// message() instead of stalling the program for seconds.
#include <QDir>
#include <QString>

#include "album_files/album_file.h"
#include "platform/error.h"

namespace AlbumFileSize {

// Profile files: project, interface and link files.
constexpr qint64 kProfileBytes = qint64(8) << 20;
// Texts laid out for showing: start pages, lyrics.
constexpr qint64 kTextBytes = qint64(2) << 20;

// The refusal of a file larger than `limit`.
inline QString message(const QString& path, qint64 limit) {
  return QStringLiteral("文件太大（超过 %1 MB），不能打开：%2").arg(limit >> 20).arg(QDir::toNativeSeparators(path));
}

// Whether `path` names a file larger than `limit`, as AlbumFile opens it
// (an album file beneath the album folder).
inline bool exceeded(const QString& path, qint64 limit, AlbumFile::Place place = AlbumFile::Place::Album) {
  struct stat st;
  return AlbumFile::open(path, place, &st) && st.st_size > limit;
}

// Throws Error(message()) when `path` names a file larger than `limit`.
inline void check(const QString& path, qint64 limit, AlbumFile::Place place = AlbumFile::Place::Album) {
  if (exceeded(path, limit, place)) throw Error(message(path, limit));
}

}  // namespace AlbumFileSize
