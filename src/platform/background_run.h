#pragma once
// One piece of clean-up work at a time on a thread of its own: started from
// the GUI thread, ended (waited for, or told to stop at its next step) before
// the program ends. The work returns the paths it dealt with.
#include <QStringList>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>

class BackgroundRun {
 public:
  using Work = std::function<QStringList(const std::atomic<bool>* stop)>;

  ~BackgroundRun() { finish(true); }

  // Starts `work` (a run still going is ended first).
  void start(Work work) {
    finish(true);
    stop_ = false;
    thread_ = std::thread([this, work = std::move(work)] { result_ = work(&stop_); });
  }
  // Waits for the run to end; with `cancel` it stops at its next step.
  // Returns what it dealt with (none when no run was started).
  QStringList finish(bool cancel) {
    if (!thread_.joinable()) return {};
    if (cancel) stop_ = true;
    thread_.join();
    return std::exchange(result_, {});
  }

 private:
  std::thread thread_;
  std::atomic<bool> stop_{false};
  QStringList result_;  // the thread's until it is joined
};
