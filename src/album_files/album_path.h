#pragma once
// Stored album paths ("\DATA\pic\1.jpg", relative to the album folder with a
// leading backslash) and the files they name. Albums come from a case-insensitive
// file system: each component is matched without regard to case when the exact
// name is missing. The only way album code turns a stored path into a file.
//
// While an album folder is known, a stored name of the album is looked up
// beneath the album folder's descriptor (BeneathFolder): each folder on the way
// is opened and listed relative to it, never by its path, so nothing outside
// the album is opened or listed to find a name, and a name that climbs out
// with ".." or leads out through a link is missing without a look outside.
// Each listed folder's case-folded names are kept in an index known by the
// folder's device and inode and brought up to date with the names that change
// (FolderIndex), so neither a page refresh nor a folder that keeps changing
// (a sync client at work) lists a folder of many photos once per lookup.
#include <QString>
#include <memory>

class BeneathFolder;

namespace AlbumPath {

// The album folder of this run (the start window sets it). It decides where a
// stored path without a base folder is looked up (see resolve), which files
// the album's readers open (they open them beneath it, see albumRoot) and
// which writes leave the album (see checkWriteInside). `mountRoot` names the
// root of the file system that holds the album; empty: the system's own
// answer.
void setAlbumFolder(const QString& folder, const QString& mountRoot = QString());
QString albumFolder();
// The album folder's descriptor, taken once when it was set (again while it
// could not be opened): every file the album makes the program read is
// opened beneath it (AlbumFile). Null while no album folder is known.
std::shared_ptr<const BeneathFolder> albumRoot();
// Counts the changes of albumRoot's answer: while it stands, the answer
// taken with it stands (unless that answer was a folder not open). Read
// without a lock, for the checks made on every read of a held file.
quint64 albumRootChanges();

// Joins a base folder and a stored path; backslashes become slashes; each
// component resolved case-insensitively; a ".." never climbs above the root of
// the file system (the result is a clean path). Returns the path of the
// existing entry, or the plain joined path when none exists. A stored path
// may name a file outside the album (as on Windows): what the program reads
// of it is a missing file (fileExists, AlbumFile), and whatever it writes or
// applies as an album file is checked where it is used (checkWriteInside,
// liesInside).
//
// From the album folder, a folder in it or a folder that holds it (the root
// of its disc), the joined path is taken by name (a ".." goes back one name):
// where it lies in the album folder (the names on the way to it in any case),
// its components are resolved beneath the album folder's descriptor; where it
// lies elsewhere, it is returned as joined, looked at nowhere. Only a base
// that is none of these (a build's output folder), and every base while no
// album folder is known, is resolved by path.
//
// An empty base is a CD album's: the stored path is used as written, that is
// relative to the root of the file system that holds the album folder (a
// drive letter names that root; a full path into the album stays as it is);
// where nothing is there, or what is there lies outside the album folder,
// relative to the album folder itself, so a CD album copied to an ordinary
// folder still plays (and plays what its build copies). Never relative to "/"
// or the current folder while an album folder is known.
QString resolve(const QString& base, const QString& stored);

// resolve() names an existing regular file (never a folder) that really lies
// inside the album folder (liesInside): a stored path that climbs out of the
// album, or leads out through a link, names a missing file, as the program
// reads it (AlbumFile). It is looked at as it is read: beneath the album
// folder's descriptor.
bool fileExists(const QString& base, const QString& stored);
// resolve() when fileExists(), else empty (the path looked up once).
QString existingFile(const QString& base, const QString& stored);

// Within a run of many lookups on one thread (the project loader), what a
// path names is looked at once: while a scope is alive, each resolve() of the
// same base and stored path, and each look at the same file or folder, gives
// the answer of the first (the files of a run do not come and go in its few
// milliseconds, and a file changed after its look is still read as it is).
// Other threads, and a nested event loop of the thread (a message box shown
// during the run), look as usual.
class LookupScope {
 public:
  LookupScope();
  ~LookupScope();
  LookupScope(const LookupScope&) = delete;
  LookupScope& operator=(const LookupScope&) = delete;
  struct Memo;

 private:
  Memo* memo_;
  Memo* previous_;
};

// Back to the stored form: "\data\pic\1.jpg" relative to the album folder.
// Returns an empty string when the file is not inside the album folder.
QString toStored(const QString& albumFolder, const QString& file);

// True when the stored path, joined to the album folder, stays inside it
// (a ".." that climbs out is outside).
bool staysInside(const QString& albumFolder, const QString& stored);

// Whether `file` names something that lies inside the album folder, looked
// at beneath its descriptor as AlbumFile opens files: named below the album
// folder, and reached from it without a step out (BeneathFolder); true while
// no album folder is known.
bool liesInside(const QString& file);

// Writing an album file (project, interface, link and text files, the undo
// snapshot) never leaves the album folder: throws Error unless `file` is
// named below the album folder and its save, looked at as AtomicFile makes it
// (beneath the album folder's descriptor, links followed while they stay
// inside), stays inside; whatever now stands at the folder's old name does
// not count. Nothing is checked while no album folder is known.
void checkWriteInside(const QString& file);

// Writing a file the user chose in a dialog (an interface file saved, a
// picture or object saved elsewhere): anywhere, but a name below the album
// folder whose save would lead out of it is refused as above.
void checkChosenWrite(const QString& file);

}  // namespace AlbumPath
