#pragma once
// One piece of clean-up work at a time on a thread of its own: started from
// the GUI thread, ended (waited for, or told to stop at its next step) before
// the program ends. The work returns the paths it dealt with.
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

class BackgroundRun {
 public:
  using Work = std::function<QStringList(const std::atomic<bool>* stop)>;

  ~BackgroundRun() { finish(true); }

  // Starts `work` (a run still going is ended first).
  void start(Work work) {
    finish(true);
    run_ = std::make_shared<Run>();
    thread_ = std::thread([run = run_, work = std::move(work)] {
      QStringList result = work(&run->stop);
      std::lock_guard lock(run->mutex);
      run->result = std::move(result);
      run->ended = true;
      run->changed.notify_all();
    });
  }
  // Waits for the run to end; with `cancel` it stops at its next step.
  // Returns what it dealt with (none when no run was started).
  QStringList finish(bool cancel) {
    if (!thread_.joinable()) return {};
    if (cancel) run_->stop = true;
    thread_.join();
    return std::exchange(run_->result, {});
  }
  // Tells the run to stop at its next step and waits for it at most
  // `within`: false when it has not ended by then (a step held up by a slow
  // disk), its thread left to run on by itself until the process ends.
  bool stopWithin(std::chrono::milliseconds within) {
    if (!thread_.joinable()) return true;
    run_->stop = true;
    {
      std::unique_lock lock(run_->mutex);
      if (!run_->changed.wait_for(lock, within, [&] { return run_->ended; })) {
        thread_.detach();  // it holds what it uses
        return false;
      }
    }
    thread_.join();
    return true;
  }

 private:
  // What the thread shares with the object, held by both.
  struct Run {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    QStringList result;
  };
  std::thread thread_;
  std::shared_ptr<Run> run_;
};
