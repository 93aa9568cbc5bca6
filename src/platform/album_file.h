#pragma once
// Every file an album makes the program read is opened here: pictures,
// sounds, songs, videos, object files, ".ptt" pictures, texts and start
// pages. A file is read only when it is a regular file (a FIFO would wait for
// a writer, a device never ends), and a file the album names only where it
// really lies inside the album folder: a stored path that climbs out with
// "..", or a link that leads out, names a missing file.
//
// What is checked is the file opened, not the name before it: the file is
// opened first (without waiting, so a FIFO is never waited for), and then its
// device and inode are compared with those of the real place its name leads
// to inside the album. A name that changes between the look and the open
// (a link swapped) never lets another file in.
//
// Files the person chose (in a dialog, on the command line, a music folder
// of their own) are theirs: Place::Chosen reads them wherever they lie.
#include <QFile>
#include <QString>
#include <memory>

namespace AlbumFile {

enum class Place {
  Album,   // a file the album names
  Chosen,  // a file the person chose: anywhere
};

// `path` opened for reading; null when it names nothing that can be opened,
// no regular file, or (Place::Album) a file whose real place is outside the
// album folder. Callers treat null as a missing file. While no album folder
// is known, every place is allowed (AlbumPath::liesInside).
std::unique_ptr<QFile> open(const QString& path, Place place = Place::Album);

// A name under which a reader that only takes names (the media framework)
// reads exactly the file `file` opened, whatever its own name leads to
// meanwhile; valid while `file` stays open.
QString nameOfOpened(const QFile& file);

}  // namespace AlbumFile
