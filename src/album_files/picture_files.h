#pragma once
// Picture files the album names, read whole from the file AlbumFile opened (a
// file the album names only beneath the album folder) and decoded by the
// picture formats (platform/pictures.h).
#include <sys/stat.h>

#include <QImage>
#include <QSize>
#include <QString>

#include "album_files/album_file.h"
#include "platform/pictures.h"

// What tells a file's contents apart from what was read before: a file
// written or replaced since then has another identity, size, or modification
// or change time.
struct FileStamp {
  bool known = false;
  quint64 device = 0, inode = 0;
  qint64 size = 0;
  qint64 modifiedSec = 0, modifiedNsec = 0, changedSec = 0, changedNsec = 0;
  static FileStamp of(const struct stat& status);
  bool operator==(const FileStamp&) const = default;
};

// Loads a picture file. `shownSize` non-empty: decode at that size (the
// reader's scaled size), bounded each way by the picture's own size. A bitmap
// is read whole and shrunk pixel by pixel (no smoothing), as it is drawn.
// The Picture's size is always the picture's own size. Reads on the calling
// thread (a file the person chose, the picture viewer's); the album's picture
// boxes and buttons load through PictureDecodes.
// Throws Error with the messages of platform/pictures.h.
Picture loadPicture(const QString& path, QSize shownSize = QSize(), AlbumFile::Place place = AlbumFile::Place::Album);

// The bytes of a picture file, read whole from the file AlbumFile opened;
// throws cannotReadMessage() (platform/system_reason.h) when it cannot be
// opened or read, with the reason ("无法读取文件：<path>: 输入/输出错误"), and
// pictureTooLargeMessage() when the opened file is larger than
// kPictureFileLimit. Only the whole file is ever returned: a read the disk
// fails part way says why, and a read that ends short of the file's size or
// while the file changes is read again from the start a few times, then
// refused (EIO when the file stood still, EAGAIN when it kept changing). `stamp`,
// when given, receives the stamp of the contents read.
QByteArray readPictureFile(const QString& path, AlbumFile::Place place = AlbumFile::Place::Album,
                           FileStamp* stamp = nullptr);
// The stamp of the file `path` names now (opened as readPictureFile opens it,
// nothing read); an unknown stamp when it cannot be opened.
FileStamp pictureFileStamp(const QString& path);

// For tests: asked on the reading thread before each pass over a picture
// file's bytes. A fault with an errno value fails the read with that error once
// `after` bytes have been read, as a disk or a share that fails would; with
// no error, the file reads as ending after `after` bytes (a read cut short).
// `after` below 0: no fault. Null: none.
struct PictureReadFault {
  int error = 0;
  qint64 after = -1;
};
using PictureReadFaults = PictureReadFault (*)(const QString& path);
void setPictureReadFault(PictureReadFaults faults);

// Loads a Windows bitmap whatever the extension (a speed button's glyph, a
// bitmap the person chose), on the calling thread.
// Throws "Bitmap image is not valid" for any other data.
QImage loadBitmap(const QString& path, AlbumFile::Place place = AlbumFile::Place::Album);
