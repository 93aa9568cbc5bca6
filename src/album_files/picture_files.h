#pragma once
// Picture files the album names, read whole from the file AlbumFile opened (a
// file the album names only beneath the album folder) and decoded by the
// picture formats (platform/pictures.h).
#include <QImage>
#include <QSize>
#include <QString>

#include "album_files/album_file.h"
#include "platform/pictures.h"

// Loads a picture file. `shownSize` non-empty: decode at that size (the
// reader's scaled size), bounded each way by the picture's own size. A bitmap
// is read whole and shrunk pixel by pixel (no smoothing), as it is drawn.
// The Picture's size is always the picture's own size.
// Throws Error with the messages of platform/pictures.h.
Picture loadPicture(const QString& path, QSize shownSize = QSize(), AlbumFile::Place place = AlbumFile::Place::Album);

// The bytes of a picture file, read whole from the file AlbumFile opened;
// throws "Cannot open file <path>" when it cannot be opened or read, with the
// system's reason beside it ("Cannot open file <path>: Input/output error";
// none for a file that is not there), and pictureTooLargeMessage() when the
// opened file is larger than kPictureFileLimit.
QByteArray readPictureFile(const QString& path, AlbumFile::Place place = AlbumFile::Place::Album);
// For tests: asked on the reading thread before a picture file's bytes are
// read; an errno value it returns fails the read with that error, as a disk
// or a share that fails would. Null: none.
using PictureReadFault = int (*)(const QString& path);
void setPictureReadFault(PictureReadFault fault);

// Loads a Windows bitmap whatever the extension (a speed button's glyph).
// Throws "Bitmap image is not valid" for any other data.
// While a PictureDecodes is current, its decode of the file is taken.
QImage loadBitmap(const QString& path, AlbumFile::Place place = AlbumFile::Place::Album);
