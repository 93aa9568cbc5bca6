#pragma once
// The files of an album folder that the build may read. Paths stored in the
// project, interface and link files are untrusted: a stored path names a file
// of the album only when it resolves (without regard to case) to a regular file
// inside the album folder; "..", absolute paths and symbolic links that lead
// out of the folder name nothing, and are counted as left out.
#include <QHash>
#include <QString>
#include <QStringList>

class AlbumSources {
 public:
  // albumFolder: the program folder (TForm1.Edit4); mediaBase: the media base
  // folder (TForm1.Edit1, empty for a CD album).
  AlbumSources(const QString& albumFolder, const QString& mediaBase);

  const QString& albumFolder() const { return album_; }

  // The file the stored path names under the album folder, or empty.
  QString file(const QString& stored) const;
  // The file the stored path names under the media base folder (for a CD album:
  // as written, see asWritten), or empty; a file outside the album folder
  // names nothing.
  QString mediaFile(const QString& stored) const;

  // A stored path of a CD album, found as the player finds it: a full path
  // into the album folder, then from the root of the album's file system,
  // then from the album folder. `target` is where its copy goes in a built
  // album, relative to the output folder, so that the same stored path finds
  // the copy there (the path below the root it was found from). Empty when
  // the path names no file inside the album folder.
  struct Found {
    QString file;
    QString target;
  };
  Found asWritten(const QString& stored) const;

  // Files that stored paths named but that lie outside the album folder (by
  // "..", a full path, or a symbolic link that leads out): the build leaves
  // them out. Real paths, each once, in the order they were met.
  const QStringList& leftOut() const { return leftOut_; }
  // The files of a data folder that leads out of the album whose names end in
  // one of the suffixes are left out too (counted here).
  void leaveOutDataOutside(const QStringList& suffixes) const;

  // The path of an album file relative to the album folder, '/'-separated, as
  // the folder spells it ("DATA/pic/a.jpg").
  QString relative(const QString& file) const;

  // The album's data folder ("\data\", any case), or empty when there is none.
  QString dataFolder() const;
  // Names of the regular files of the data folder whose names end in one of the
  // suffixes (".txt", ".ini"; without regard to case), sorted without regard to case.
  QStringList dataNames(const QStringList& suffixes) const;

 private:
  bool inside(const QString& resolved) const;
  QString resolveInAlbum(const QString& stored) const;
  // A found file that is not inside: noted as left out when it is a file.
  void noteOutside(const QString& resolved) const;

  QString album_;           // clean absolute path ("" means the root)
  QString albumCanonical_;  // its canonical path
  QString mediaBase_;
  QString mountRoot_;  // root of the file system that holds the album folder
  mutable QStringList leftOut_;
  mutable QHash<QString, QString> folders_;  // stored folder part -> its folder
  mutable QHash<QString, QHash<QString, QString>> names_;  // folder -> case-folded name -> name
};
