#pragma once
// Whether a file of the album held in memory (a profile file's parsed copy,
// a text) may have changed since it was last looked at, told by the album's
// folder watch (folder_watch.h) on each folder on its way from the album
// folder: a change of its name, or of a folder on the way, says so. Where
// nothing can tell (the file outside the album folder, its folder missing,
// a share changed on its server), the holder looks at the file itself: at
// each read, or, for a blind folder, when the file is needed (a click, a
// load, an edit), at most about once a second, on the reader.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

class BeneathFolder;

class FileWatch {
 public:
  enum class State {
    Unwatched,  // nothing tells: look at every read
    Watched,    // changes are told: answer from memory until told
    Blind,      // a blind folder: answer from memory, looked at when needed
  };

  // `path`: the file's canonical path (an album file below the album folder).
  explicit FileWatch(QString path);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // The watches taken (again, when a folder on the way went or the album
  // folder changed); what they can tell.
  State watch();
  // What the watches taken can tell (none taken yet: Unwatched).
  State state() const { return state_; }
  // Whether a change may have come since the last clear(): the changes told
  // so far read first (one read of the watch's descriptor).
  bool told();
  // Whether a change was told so far, without reading the watch.
  bool toldSoFar() const { return told_.load() || rewatch_.load(); }
  // Before a look at the file: what is told from now on comes after it.
  void clear() { told_ = false; }
  // The file is to be looked at again at the next need.
  void tell() { told_ = true; }

 private:
  void unwatch();

  QString path_;
  std::weak_ptr<const BeneathFolder> root_;
  // The album root's changes when root_ was taken; 0: to be taken again
  // at each watch() (a folder that could not be opened).
  quint64 rootChanges_ = 0;
  std::vector<int> listeners_;
  State state_ = State::Unwatched;
  std::atomic<bool> told_{true};
  std::atomic<bool> rewatch_{true};
};
