#pragma once
// Saving a file whole: the bytes go to a hidden temporary file beside the
// target, ".<name>.tessaly-XXXXXX" (a name only this program makes), which is
// synced and then renamed over the target. The target is either the old file
// or the complete new one; a save killed half-way leaves at most that
// temporary file, which the start's clean-up (app/save_leftovers.h) removes.
// A target that is a symbolic link is saved where the link points (placeOf),
// and a new version keeps the permissions of the old one; an existing target
// that is not writable is refused, as is a folder.
#include <QByteArrayView>
#include <QString>

class AtomicFile {
 public:
  explicit AtomicFile(const QString& target);
  ~AtomicFile();  // a save not committed removes its temporary file
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Makes the temporary file; false when it cannot be made (errorString()).
  bool open();
  // All the bytes or false (the save then fails at commit()).
  bool write(QByteArrayView bytes);
  // The temporary file's descriptor (-1 when not open): its identity is the
  // saved file's after commit().
  int handle() const { return fd_; }
  // Syncs the temporary file and renames it over the target; false, with the
  // target as it was, when anything of the save failed.
  bool commit();
  // Gives the save up; the target stays as it was.
  void cancel();
  QString errorString() const { return error_; }

  // open + write + commit; false (with `error` set when given) on failure.
  static bool save(const QString& target, QByteArrayView bytes, QString* error = nullptr);

  // Whether a file name has the shape of this program's temporary files.
  static bool isTemporaryName(const QString& fileName);

  // Where a save of `target` writes: symbolic links followed (also one to a
  // file not made yet), in the real folder of the file they lead to (a clean
  // path without links). Empty when that folder does not exist. The check of
  // a write (AlbumPath::checkWriteInside) asks it too.
  static QString placeOf(const QString& target);

 private:
  void fail(int error);

  QString target_;  // the file to replace (placeOf; empty: no such folder)
  QString temp_;    // the temporary file, while it exists
  int fd_ = -1;
  bool failed_ = false;
  QString error_;
};
