#pragma once
// Carries out a build plan on a worker thread, one action at a time in plan
// order, so that the progress window stays responsive:
//  - an album file is read as AlbumFile reads it: opened beneath the album
//    folder's descriptor (never through a step out of it), without waiting
//    on a FIFO, a regular file, copied from the opened descriptor; the player
//    and its module are the program's own files;
//  - a file goes to the output folder plus its relative path, its folders made
//    at any depth; the bytes go to a temporary file in the target's folder, in
//    large chunks, which is renamed over the final name only when every byte
//    arrived. A target named twice is copied once;
//  - the output is marked unfinished (build_marker.h) before the first file and
//    until every file is on disk, and the partial files of an earlier build
//    that was killed are removed first; the project file's copy, its play-mode
//    switch, the autorun file and the player come last;
//  - no sync per file: one sync of the output's file system at the end;
//  - an album file that cannot be opened (gone since the plan, a link that is
//    absolute or leads out of the album, a file the system will not open) is
//    left out as a missing one is, and named with its reason in unread(); the
//    build goes on. Only the project file, without which the output is no
//    album, ends the run when it cannot be opened;
//  - a short copy removes the temporary file and ends the run as ShortCopy; a
//    project file or player that cannot be opened, or a target that cannot be
//    made, ends it as Platform, with the platform's message naming the file;
//  - the player goes with its media module, when one is beside it;
//  - nothing is ever written outside the output folder;
//  - cancel() abandons the file in hand (its temporary file removed) and waits
//    for the worker; files already copied stay.
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "builder/build_plan.h"

class BeneathFolder;

class AlbumCopier {
 public:
  enum class Status { Idle, Running, Done, Failed, Cancelled };
  enum class Failure { None, ShortCopy, Platform };

  // `albumFolder`: the folder the plan's album files lie in (the program folder).
  AlbumCopier(std::vector<BuildAction> actions, QString albumFolder, QString outputFolder, QString playerSource);
  ~AlbumCopier();  // cancels and waits
  AlbumCopier(const AlbumCopier&) = delete;
  AlbumCopier& operator=(const AlbumCopier&) = delete;

  // Called on the worker's thread when a run ends (done, failed or cancelled).
  void setOnFinished(std::function<void()> callback) { onFinished_ = std::move(callback); }
  // Starts the worker thread (once).
  void start();
  // Runs the whole plan on the calling thread (the worker's body).
  void run();
  // Stops the worker after it abandons its current file, and waits for it.
  void cancel();

  Status status() const { return status_.load(std::memory_order_acquire); }
  bool finished() const;  // Done, Failed or Cancelled
  // Index of the action in hand (-1 before the first; the plan's size at the end).
  int current() const { return current_.load(std::memory_order_acquire); }
  Failure failure() const;
  QString message() const;  // the message of the failure (a short copy's with its reason)
  // Album files left out because they could not be read, each once, in the
  // order met, with the reason.
  std::vector<LeftOut> unread() const;

 private:
  enum class Result { Ok, Skipped, Short, Fail, Cancelled };
  Result runAction(const BuildAction& action, QSet<QString>& written);
  std::vector<bool> lastActions() const;
  QStringList plannedFolders() const;
  void removePartials(const QStringList& folders);
  // `from`: the album folder the source lies in; null for the program's own
  // files. An album file that cannot be opened is Skipped (noted in unread_)
  // unless `needed`.
  Result copyFile(const BeneathFolder* from, const QString& source, const QString& relative, bool executable,
                  bool needed = true);
  Result writeIni(const BuildAction& action);
  Result makeFolders(const QString& relative, bool includingLast);
  Result fail(Failure kind, const QString& message);
  bool staysInOutput(const QString& folder);
  Result syncOutput();

  std::vector<BuildAction> actions_;
  std::function<void()> onFinished_;
  QString album_;
  std::unique_ptr<BeneathFolder> albumRoot_;  // opened when the run starts
  QString out_;
  QString outCanonical_;
  QString player_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  std::atomic<Status> status_{Status::Idle};
  std::atomic<int> current_{-1};
  mutable std::mutex mutex_;
  Failure failure_ = Failure::None;
  QString message_;
  std::vector<LeftOut> unread_;
  QSet<QString> projectCopies_;  // targets of the project file's copies
};
