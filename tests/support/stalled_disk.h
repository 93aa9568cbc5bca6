#pragma once
// A disk (or a share) that stalls for some of the album's small files: the
// opens and reads of the files named (by file name), and the syncs and
// renames of their saves, wait until the test lets them go. While a rename
// waits, so does every look at a name in a folder (FolderIndex's), as the
// kernel holds the lookups in a folder while a rename in it is under way. Each wait also
// ends by itself after a safety bound, so that a program that waits for the
// disk on the GUI thread (the fault a test looks for) shows as a wait that
// timed out instead of a test that never ends.
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "album_files/atomic_file.h"
#include "album_files/folder_index.h"
#include "album_files/whole_read.h"

class StalledDisk {
 public:
  enum What { Reads = 1, Syncs = 2, Renames = 4 };

  StalledDisk(QStringList names, int what, std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    {
      std::lock_guard lock(state().mutex);
      state() = State{};
      state().names = std::move(names);
      state().what = what;
      state().bound = bound;
      state().stalling = true;
    }
    WholeRead::setFault(&onRead);
    AtomicFile::setHold(&onSave);
    FolderIndex::watchLooks(&onLook);
  }
  ~StalledDisk() {
    stop();
    WholeRead::setFault(nullptr);
    AtomicFile::setHold(nullptr);
    FolderIndex::watchLooks(nullptr);
  }
  StalledDisk(const StalledDisk&) = delete;
  StalledDisk& operator=(const StalledDisk&) = delete;

  // Lets the waits under way go; later ones wait again.
  void letGo() {
    std::lock_guard lock(state().mutex);
    ++state().round;
    state().changed.notify_all();
  }
  // Lets every wait go, now and later.
  void stop() {
    std::lock_guard lock(state().mutex);
    state().stalling = false;
    ++state().round;
    state().changed.notify_all();
  }
  // How many waits are under way now, began so far, and ended by the bound.
  int holding() const { return get(&State::holding); }
  int held() const { return get(&State::held); }
  int timedOut() const { return get(&State::timedOut); }
  // How many waits the file named began so far.
  int heldFor(const QString& name) const {
    std::lock_guard lock(state().mutex);
    return state().byName.value(name);
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    QStringList names;
    int what = 0;
    std::chrono::milliseconds bound{0};
    bool stalling = false;
    quint64 round = 0;
    int holding = 0, held = 0, timedOut = 0;
    int renaming = 0;  // renames waiting now
    QHash<QString, int> byName;
    State& operator=(const State& o) {
      names = o.names;
      what = o.what;
      bound = o.bound;
      stalling = o.stalling;
      round = o.round;
      holding = o.holding;
      renaming = o.renaming;
      held = o.held;
      timedOut = o.timedOut;
      byName = o.byName;
      return *this;
    }
  };
  static State& state() {
    static State s;
    return s;
  }
  int get(int State::*field) const {
    std::lock_guard lock(state().mutex);
    return state().*field;
  }
  static void stall(const QString& path, What what) {
    std::unique_lock lock(state().mutex);
    State& s = state();
    if (!s.stalling || !(s.what & what) || !s.names.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive)) return;
    ++s.held;
    ++s.byName[QFileInfo(path).fileName()];
    if (what == Renames) ++s.renaming;
    holdUntilLetGo(lock);
    if (what == Renames) --s.renaming;
  }
  static void onLook(const QByteArray&) {
    std::unique_lock lock(state().mutex);
    if (state().stalling && state().renaming > 0) holdUntilLetGo(lock);
  }
  // Waits (counted as holding) until the test lets go or the bound passes.
  static void holdUntilLetGo(std::unique_lock<std::mutex>& lock) {
    State& s = state();
    const quint64 round = s.round;
    ++s.holding;
    if (!s.changed.wait_for(lock, s.bound, [&] { return s.round != round; })) ++s.timedOut;
    --s.holding;
  }
  static WholeRead::Fault onRead(const QString& path) {
    stall(path, Reads);
    return {};
  }
  static void onSave(AtomicFile::Step step, const QString& target) {
    stall(target, step == AtomicFile::Step::Sync ? Syncs : Renames);
  }
};

// A timer that must keep ticking while the disk holds a call: every 20 ms it
// counts a tick when a call is held, and lets the held calls go after every
// `every` such ticks. It ticks whenever the event loop runs.
class HeldTicker {
 public:
  explicit HeldTicker(StalledDisk& disk, int every = 10) {
    QObject::connect(&timer_, &QTimer::timeout, [this, &disk, every] {
      if (disk.holding() == 0) return;
      ++held_;
      if (++during_ < every) return;
      during_ = 0;
      disk.letGo();
    });
    timer_.start(20);
  }
  // The ticks that came while a call was held.
  int held() const { return held_; }

 private:
  QTimer timer_;
  int held_ = 0, during_ = 0;
};
