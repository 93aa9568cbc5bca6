#pragma once
// Saving a file whole: the bytes go to a hidden temporary file beside the
// target, ".<name>.tessaly-XXXXXX" (a name only this program makes), which is
// synced and then renamed over the target. The target is either the old file
// or the complete new one; a save killed half-way leaves at most that
// temporary file, which the start's clean-up (app/save_leftovers.h) removes.
// A target that is a symbolic link is saved where the link points, and a new
// version keeps the permissions of the old one; an existing target that is
// not writable is refused, as is a folder.
//
// A target named below the album folder is saved where the album's readers
// read it: beneath the album folder's descriptor (AlbumPath::albumRoot). Its
// folder is opened beneath that descriptor, and the temporary file is made,
// renamed and removed relative to it, so that an album folder moved or
// renamed while the program runs gets its own changes, and whatever stands at
// its old name meanwhile is never written. A link on the way is followed
// while it stays inside the album folder (an absolute one that names a place
// below the album folder counts as inside); one that leads out is refused
// ("it leads out of the album folder to ..."). Any other target (a file the
// person chose elsewhere, the per-user settings) is saved by its name.
#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

class BeneathFolder;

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
  // From now on commit() puts the new file in place only where nothing
  // stands at the target's name; otherwise it fails ("File exists") and
  // whatever stands there stays.
  void keepExisting() { keepExisting_ = true; }
  // The last look before the rename: commit() asks `stillAsRead` with what
  // stands at the target's place just before it renames (fstatat where the
  // save goes, links not followed; null with the errno when nothing can be
  // looked at), and puts the new file in place only when it says yes;
  // otherwise the save fails ("changed by another program") and the target
  // stays.
  using Look = std::function<bool(const struct stat* status, int error)>;
  void renameOnlyIf(Look stillAsRead) { stillAsRead_ = std::move(stillAsRead); }
  // Gives the save up; the target stays as it was.
  void cancel();
  QString errorString() const { return error_; }
  // What open() found at the target's place: its mode (links followed as the
  // save follows them; 0 when nothing was there), and whether open() refused
  // it (a folder, a file not writable).
  mode_t targetMode() const { return targetMode_; }
  bool targetRefused() const { return targetRefused_; }

  // open + write + commit; false (with `error` set when given) on failure.
  static bool save(const QString& target, QByteArrayView bytes, QString* error = nullptr);

  // For tests and benchmarks: asked on the saving thread before the sync and
  // before the rename of every save; it may hold that thread as a disk or a
  // share that stalls would. Null: none.
  enum class Step { Sync, Rename };
  using Hold = void (*)(Step step, const QString& target);
  static void setHold(Hold hold);

  // Whether a file name has the shape of this program's temporary files.
  static bool isTemporaryName(const QString& fileName);

  // Where a save of `target` named outside the album folder writes: symbolic
  // links followed (also one to a file not made yet), in the real folder of
  // the file they lead to (a clean path without links). Empty when that
  // folder does not exist.
  static QString placeOf(const QString& target);

  // Where a save of the file `relative` (below `root`, as
  // BeneathFolder::below gives it) writes: its folder opened beneath `root`
  // and its name there, links followed while they stay inside. `error` is 0,
  // or ENOENT (no such folder), EXDEV (it leads out: `leadsTo` says where),
  // ELOOP, EISDIR (it names a folder) or the system's reason.
  struct Place {
    Place() = default;
    Place(Place&& other) noexcept;
    Place& operator=(Place&& other) noexcept;
    ~Place();
    int folder = -1;  // O_PATH descriptor of the file's folder, owned
    QByteArray name;
    int error = 0;
    QString leadsTo;
    bool leadsOut() const;
    // "it leads out of the album folder to <leadsTo>".
    QString leadsOutText() const;
  };
  static Place placeBeneath(const BeneathFolder& root, const QByteArray& relative);

  // Whether `file` is named below the album folder, so that saves and
  // removals of it work beneath the album folder's descriptor.
  static bool beneathAlbum(const QString& file);
  // Removes the entry `file` itself (a link as a link; never a folder),
  // beneath the album folder's descriptor when it is named below it, else by
  // its name. False, with errno set, when it cannot be removed.
  static bool remove(const QString& file);

 private:
  void fail(int error);
  bool openBeneath();
  static bool removeEntry(const QString& file);

  QString target_;  // the file to replace (placeOf; empty: no such folder)
  QString temp_;    // the temporary file, while it exists
  // A target below the album folder: saved beneath its descriptor.
  std::shared_ptr<const BeneathFolder> root_;
  QByteArray relative_;  // the target below root_
  Place place_;          // where it is saved, while a save runs
  QByteArray tempName_;  // the temporary file in place_.folder, while it exists
  int fd_ = -1;
  bool failed_ = false;
  bool keepExisting_ = false;
  bool targetRefused_ = false;
  mode_t targetMode_ = 0;
  Look stillAsRead_;
  QString error_;
};
