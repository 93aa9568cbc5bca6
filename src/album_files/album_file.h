#pragma once
// Every file an album makes the program read is opened here: pictures,
// sounds, songs, videos, object files, ".ptt" pictures, texts, start pages,
// lyrics, the project, interface and link files, the undo copies and the
// builder's sources. A file is read only when it is a regular file (a FIFO
// would wait for a writer, a device never ends), and a file the album names
// only where it lies inside the album folder: a stored path that climbs out
// with "..", or a link that leads out, names a missing file.
//
// A file the album names is opened beneath the album folder's descriptor
// (BeneathFolder: the kernel refuses every step out of it, whatever the names
// on the way lead to meanwhile), without waiting (O_NONBLOCK: a FIFO is never
// waited for), and then the opened descriptor is looked at (fstat): a regular
// file, or missing. Readers read from that descriptor only, and check their
// size caps on it. A path named outside the album folder is never opened.
//
// Files the person chose (in a dialog, on the command line, a music folder
// of their own) are theirs: Place::Chosen reads them wherever they lie, as
// regular files opened without waiting all the same.
#include <sys/stat.h>

#include <QFile>
#include <QString>
#include <memory>

#include "platform/file_access.h"

class BeneathFolder;

namespace AlbumFile {

// Album: a file the album names; Chosen: a file the person chose, anywhere.
enum class Place { Album, Chosen };

// `path` opened for reading; null when it names nothing that can be opened,
// no regular file, or (Place::Album) a file outside the album folder or
// reached through a step out of it. Callers treat null as a missing file;
// errno then says why: ENOENT (nothing there), EXDEV (outside the album
// folder), EISDIR (a folder), EINVAL (no regular file: a FIFO, a device), or
// the system's own reason (EACCES ...). `status`, when given, receives what
// fstat said of the opened descriptor. While no album folder is known, every
// place is allowed.
std::unique_ptr<QFile> open(const QString& path, Place place = Place::Album, struct stat* status = nullptr);

// One file opened again and again (a profile file, looked at before every
// burst of reads): opens it as open() does, its place below the album folder
// worked out once per album folder. Not shared between threads.
class Opener {
 public:
  Opener(const QString& path, Place place);
  ~Opener();
  // The descriptor open() would read from (the caller closes it), and what
  // fstat said of it; -1 with errno as open() leaves it.
  int open(struct stat& status);

 private:
  QString path_;
  QByteArray native_;
  Place place_;
  std::shared_ptr<const BeneathFolder> root_;  // the album folder `relative_` is below
  QByteArray relative_;                         // empty: named outside it
};

// `path` opened for reading beneath `folder` (the album the builder copies
// from), as open() opens a file the album names.
std::unique_ptr<QFile> openBeneath(const BeneathFolder& folder, const QString& path, struct stat* status = nullptr);

// A name under which a reader that only takes names (the media framework)
// reads exactly the file `file` opened, whatever its own name leads to
// meanwhile; valid while `file` stays open.
using FileAccess::nameOfOpened;

}  // namespace AlbumFile
