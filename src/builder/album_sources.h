#pragma once
// The files of an album folder that the build may read, looked at as the
// album's readers look at them (AlbumFile, AlbumPath): beneath a descriptor
// of the album folder, taken once per plan, so that the kernel refuses every
// step out of it. Paths stored in the project, interface and link files are
// untrusted: a stored path names a file of the album only when it resolves
// (without regard to case, each folder on the way listed beneath the
// descriptor) to a regular file reached from the album folder without a step
// out. A stored path that climbs out with ".." or is a full path elsewhere
// is outside the album by its name and is never looked at; a link that leads
// out, or is absolute, is refused by the kernel; a link loop, a FIFO, a
// device or a folder are no file to copy. What the build does not copy is
// told with its reason (LeftOut), so that the end of the build can name it.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class BeneathFolder;

// A file the album names that the build does not copy, and why.
struct LeftOut {
  enum Reason {
    Missing,     // nothing there
    LinkLoop,    // a link on the way leads round in a loop
    NotRegular,  // a FIFO, a device, a socket or a folder
    Outside,     // named outside the album folder (a "..", a full path elsewhere)
    LinkOut,     // a link on the way leads out of the album folder, or is absolute
    Unreadable,  // the system refused it (`error` says why)
  };
  QString file;  // where the album names it (a clean absolute path)
  Reason reason = Missing;
  int error = 0;  // the system's reason (errno) where known

  // The reason for what AlbumFile::open() or a look beneath the album folder
  // left in errno.
  static Reason reasonOf(int error);
};

class AlbumSources {
 public:
  // albumFolder: the program folder (TForm1.Edit4); mediaBase: the media base
  // folder (TForm1.Edit1, empty for a CD album).
  AlbumSources(const QString& albumFolder, const QString& mediaBase);
  ~AlbumSources();
  AlbumSources(const AlbumSources&) = delete;
  AlbumSources& operator=(const AlbumSources&) = delete;

  const QString& albumFolder() const { return album_; }

  // What a stored path names.
  struct Found {
    QString file;    // the album file to copy (absolute), or empty
    // Where its copy goes, relative to the output folder; for a CD album the
    // path below the root it was found from, so that the same stored path
    // finds the copy in the built album.
    QString target;
    QString named;  // the place it names (for a message); empty when it names no file at all
    LeftOut::Reason reason = LeftOut::Missing;  // when `file` is empty
    int error = 0;
    // Something stands at the place (a file, a FIFO, a link that leads out
    // or round ...), whether or not it can be copied; a place outside the
    // album is never looked at, and stands for nothing.
    bool stands = false;
  };

  // The stored path under the album folder.
  Found find(const QString& stored) const;
  // Under the media base folder (for a CD album: as written, see asWritten).
  Found findMedia(const QString& stored) const;
  // A stored path of a CD album, found as the player finds it: a full path
  // into the album folder, then from the root of the album's file system,
  // then from the album folder.
  Found asWritten(const QString& stored) const;

  // The file the stored path names under the album folder, or empty.
  QString file(const QString& stored) const { return find(stored).file; }
  // The same under the media base folder, or empty.
  QString mediaFile(const QString& stored) const { return findMedia(stored).file; }

  // Notes what `found` names as left out of the build (each place once).
  void leaveOut(const Found& found) const;
  // Notes the entries of the data folder whose names end in one of the
  // suffixes and that are no file to copy (a FIFO, a link loop, a link out),
  // or the data folder itself where it leads out of the album.
  void leaveOutData(const QStringList& suffixes) const;
  // What was noted, in the order met.
  const std::vector<LeftOut>& leftOut() const { return leftOut_; }

  // The path of an album file relative to the album folder, '/'-separated, as
  // the folder spells it ("DATA/pic/a.jpg").
  QString relative(const QString& file) const;

  // The album's data folder ("\data\", any case), or empty when there is none.
  QString dataFolder() const;
  // Names of the regular files of the data folder whose names end in one of the
  // suffixes (".txt", ".ini"; without regard to case), sorted without regard to case.
  QStringList dataNames(const QStringList& suffixes) const;

 private:
  struct Resolved;
  // The names of `stored` joined to `base` by name (a ".." goes back one
  // name, never above the root).
  static QStringList joinedNames(const QString& base, const QString& stored);
  // The part of `names` below the album folder; false when they lie elsewhere.
  bool belowAlbum(const QStringList& names, QStringList& rest, qsizetype& topLength) const;
  Resolved resolve(const QStringList& rest, bool lastIsFolder) const;
  QString entryOf(const QByteArray& folder, const QString& name, bool folderOnly) const;
  Found lookBelow(const QStringList& rest) const;
  Found lookNames(const QStringList& names) const;
  // The data folder, resolved; its descriptor for listing (-1 with errno).
  int openData(Resolved& data) const;
  // The names of the data folder with one of the suffixes, each with what it is.
  struct DataEntry {
    QString name;
    Found found;
  };
  std::vector<DataEntry> dataEntries(const QStringList& suffixes, Found* folder) const;

  QString album_;  // clean absolute path ("" means the root)
  QString mediaBase_;
  QString mountRoot_;  // root of the file system that holds the album folder
  std::unique_ptr<BeneathFolder> root_;
  QStringList topNames_;      // the names of album_
  QStringList realTopNames_;  // the names of its real place, when another
  mutable std::vector<LeftOut> leftOut_;
};
