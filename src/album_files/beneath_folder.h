#pragma once
// A folder that files are opened beneath: a descriptor of the folder, taken
// once, and every file below it opened relative to that descriptor, so that
// the kernel refuses each step that would leave it (a "..", a link that leads
// out, an absolute link, a /proc-style link), whatever the names on the way
// lead to meanwhile. Nothing outside the folder is opened through it, not even
// to be refused; only the message of a save refused because a link leads out
// names the place it leads to, found by name (AtomicFile::placeBeneath: the
// links read and resolved, nothing written there). Names are looked up the
// same way (openFolder): a folder below it is opened to be listed beneath it,
// never by its path.
//
// The kernel's way is openat2() with RESOLVE_BENEATH and
// RESOLVE_NO_MAGICLINKS: a link is followed while its whole way stays below
// the folder (a relative link inside). Where the kernel refuses openat2 (a
// kernel older than 5.6, a container's system-call filter) the path is walked
// one component at a time with openat() and O_NOFOLLOW from the same
// descriptor, and a link on the way counts as leading out, even one that
// stays inside. Never a look by name.
#include <fcntl.h>

#include <QByteArray>
#include <QString>
#include <optional>

class BeneathFolder {
 public:
  // `folder` (links on the way to it followed: it is the folder the person
  // opened). isOpen() is false when it cannot be opened.
  explicit BeneathFolder(const QString& folder);
  ~BeneathFolder();
  BeneathFolder(const BeneathFolder&) = delete;
  BeneathFolder& operator=(const BeneathFolder&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // The folder's clean absolute path.
  const QString& path() const { return path_; }

  // The part of `file` below the folder ("data/pic/1.jpg"), told from the name
  // alone: `file` made clean and absolute, below path() or below the real
  // place path() had when the folder was opened. Nothing when `file` is the
  // folder itself, lies elsewhere, or climbs out with "..".
  std::optional<QByteArray> below(const QString& file) const;

  // `relative` (as below() gives it) opened beneath the folder with `flags`
  // (O_RDONLY, O_PATH, O_NONBLOCK ...; O_CLOEXEC and O_NOCTTY are added): a
  // descriptor the caller closes, or -1 with errno, EXDEV when a step would
  // leave the folder (on the walk: any link), ENOENT when nothing is there.
  int open(const QByteArray& relative, int flags) const;

  // ---- looking up names beneath the folder (AlbumPath)
  // The real place path() had when the folder was opened (empty when unknown).
  const QString& realPath() const { return real_; }
  // (Folders on the way are opened to be listed with openFolder(relative,
  // O_RDONLY | O_NONBLOCK), below.)

  // How paths are resolved: by the kernel, or walked (where the kernel
  // refuses). Tests force the walk to run the same cases both ways.
  enum class Way { Kernel, Walk };
  static Way way();
  static void forceWalk(bool walk);

  // ---- Writing beneath the folder: files are made, renamed and removed with
  // the *at calls relative to a descriptor of their own folder, opened here.
  // The folder `relative` (empty: this folder itself) opened beneath it as
  // open() opens files, with O_DIRECTORY added (O_PATH by default: a dirfd of
  // the *at calls; O_RDONLY to list it); -1 with errno as open() sets it.
  int openFolder(const QByteArray& relative, int flags = O_PATH) const;
  // Where the folder stands now, as the system names its descriptor (the
  // folder moved or renamed meanwhile: its new place); empty when that cannot
  // be told. deleted() is true once the folder itself has been removed.
  QString currentPlace() const;
  bool deleted() const;
  // Where an open descriptor stands now, as the system names it; empty when
  // that cannot be told.
  static QString placeOfDescriptor(int fd);

 private:
  int fd_ = -1;
  QString path_;
  QString real_;  // the real place of path_ when it was opened
};
