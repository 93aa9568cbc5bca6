/*
 * Turns folder change events into two flags a holder of file contents can poll. watch() places one
 * listener on each folder leading to the file, and the listeners set told_ or rewatch_ as
 * FolderWatch delivers events under its mutex. told() fetches waiting events first; a raised
 * rewatch_ makes the next watch() place every listener anew.
 */
#include "album_files/file_watch.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QList>

#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "album_files/folder_watch.h"

FileWatch::FileWatch(QString path) : path_(std::move(path)) {}

FileWatch::~FileWatch() { unwatch(); }

void FileWatch::unwatch() {
  if (listeners_.empty()) return;
  // The listeners capture `this`, so they are removed under the mutex they are called with.
  std::lock_guard lock(FolderWatch::mutex());
  for (const int id : listeners_) FolderWatch::remove(id);
  listeners_.clear();
}

FileWatch::State FileWatch::watch() {
  // Asked on every read of the file: the album root is asked only when it
  // may have changed.
  const quint64 changes = AlbumPath::albumRootChanges();
  if (!rewatch_.load() && changes == rootChanges_) return state_;
  const std::shared_ptr<const BeneathFolder> root = AlbumPath::albumRoot();
  rootChanges_ = !root || root->isOpen() ? changes : 0;
  if (!rewatch_.load() && root == root_.lock()) return state_;
  unwatch();
  // Lowered before the new listeners exist, so an event that reaches one of them raises it again.
  rewatch_ = false;
  told_ = true;
  root_ = root;
  state_ = State::Unwatched;
  const std::optional<QByteArray> relative = root && root->isOpen() ? root->below(path_) : std::nullopt;
  if (!relative) return state_;
  // The folders on the way, each opened beneath the album folder: the album
  // folder itself, then each folder below it.
  const QList<QByteArray> names = relative->split('/');
  std::vector<int> folders;
  QByteArray at;
  bool blind = false;
  // For "data/pic/1.jpg" this opens "", "data" and "data/pic", paired with the names "data", "pic"
  // and "1.jpg"; the file itself is not opened.
  for (qsizetype i = 0; i < names.size(); ++i) {
    const int fd = root->openFolder(at, O_RDONLY | O_NONBLOCK);
    if (fd < 0) break;
    folders.push_back(fd);
    blind = blind || FolderWatch::blind(fd);
    at = at.isEmpty() ? names[i] : at + '/' + names[i];
  }
  const bool whole = qsizetype(folders.size()) == names.size();
  if (whole && blind) {
    state_ = State::Blind;
  } else if (whole) {
    std::lock_guard lock(FolderWatch::mutex());
    for (size_t i = 0; i < folders.size(); ++i) {
      const QByteArray next = names[qsizetype(i)];
      const int id = FolderWatch::add(folders[i], [this, next](uint32_t mask, QByteArrayView name) {
        if (mask & (IN_Q_OVERFLOW | IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
          told_ = true;
          rewatch_ = true;
        } else if (name == next) {
          told_ = true;
        }
      });
      // One folder without a listener could change untold, so a partial set is taken down and the
      // state stays Unwatched.
      if (!id) break;
      listeners_.push_back(id);
    }
    if (listeners_.size() == folders.size()) state_ = State::Watched;
    else
      for (const int id : listeners_) FolderWatch::remove(id);
    if (state_ != State::Watched) listeners_.clear();
  }
  for (const int fd : folders) ::close(fd);
  return state_;
}

bool FileWatch::told() {
  {
    std::lock_guard lock(FolderWatch::mutex());
    FolderWatch::catchUp();
  }
  return told_.load() || rewatch_.load();
}
