#pragma once
// The per-user folder attachments are unpacked into before the desktop opens
// them: the cache location + "/attachments". Both folders are opened without
// following a link and used only when they are real folders of this user:
// a link there (a home restored or synced, a cache moved elsewhere with a
// link), a file, or a folder of another user is refused in the program's
// words, and nothing is unpacked or removed there. Folders this program makes
// are mode 0700; it changes the mode of no folder it did not make.
//
// Each run of the program unpacks into a folder of its own there
// ("tessaly-run-XXXXXX", a name only this program makes), which it holds
// locked while it runs: the lock is on the regular file ".lock" inside it,
// opened for writing (an open-file-description lock, which network file
// systems honour too). A run folder whose lock cannot be had is removed at
// once and the opening fails, naming the folder and the reason. Each opening
// gets a new folder inside the run's folder. Every step works by descriptor
// from the folders opened, never by their names again.
//
// A copy handed to the desktop stays while the program runs (the desktop's
// program may read it any time). At the next start the run folders whose
// run has ended (their lock can be had; the clean-up holds it while it
// removes) are removed with everything in them, links as themselves, never
// crossing into another file system. Besides those only the folders of one
// opening that versions before the run folders left straight in the cache
// go: six letters or digits, mode 0700, holding exactly one regular file.
// Every other name is left alone, and so is a folder of a run still going.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <atomic>
#include <memory>
#include <string>

namespace AttachmentCache {

// The folder attachments are unpacked into (it may not exist yet).
QString root();

// Bytes a new file of the cache may take: the free room of its disk (for
// this user), and no more than the process's file size limit.
qint64 room();

// A new empty private folder (mode 0700) for one opening, inside this run's
// own folder; removed with its content when the object goes, unless told to
// stay.
class Folder {
 public:
  Folder(int parent, int fd, std::string name, QString path);
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const QString& path() const { return path_; }
  QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }
  void setAutoRemove(bool remove) { autoRemove_ = remove; }
  // Creates the new file `name` in it (mode 0600, never through a link) and
  // returns its descriptor, open for writing; -1 with errno set when it
  // cannot.
  int createFile(const QString& name) const;

 private:
  int parent_;  // the run's folder
  int fd_;
  std::string name_;
  QString path_;
  bool autoRemove_ = true;
};

// Raises Error with the program's own message naming the folder when it
// cannot be made ("无法建立附件缓存文件夹“<folder>”，附件无法取出: <reason>"),
// when the cache's folder is not a real folder of this user, or when this
// run's folder cannot be locked.
std::unique_ptr<Folder> newFolder();

// Removes the run folders of runs that have ended, with their content, and
// the folders earlier versions left (above); stops early when `stop` is set.
// Returns the folders removed.
QStringList removeLeftovers(const std::atomic<bool>* stop = nullptr);

// removeLeftovers() on a thread of its own (a run still going is ended first).
void removeLeftoversAhead();
// Waits for that run to end; with `cancel` it stops at its next file.
// Returns the folders it removed (none when no run was started).
QStringList finishRemoving(bool cancel = false);
// Tells that run to stop and waits for it at most `within` (the program
// ends): false when it has not ended by then, a folder held up by a slow
// disk; its thread is left to the end of the process.
bool stopRemoving(std::chrono::milliseconds within);

// Takes the run lock on the open file `fd` without waiting: 0, or the errno
// that refused it (EAGAIN: another run holds it). Tests put another in its
// place to stand for a file system without locks; returns the one before.
using LockFile = int (*)(int fd);
LockFile setLockFile(LockFile lock);

}  // namespace AttachmentCache
