#pragma once
// Opens the writing end of a FIFO when a read has not ended within the
// bound, so that a reader waiting on it goes on (and the test fails) instead
// of hanging the test run. A test that reads many times tells of each read
// that ended (progress()): the bound is for one read, not for all of them,
// which may take long on a loaded machine.
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/waits.h"

class FifoRescue {
 public:
  explicit FifoRescue(QString fifo) : fifo_(std::move(fifo)), thread_([this] { run(); }) {}
  ~FifoRescue() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }
  bool rescued() const { return rescued_; }
  // A read ended: the bound begins again.
  void progress() {
    std::lock_guard lock(mutex_);
    last_ = std::chrono::steady_clock::now();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    const auto bound = std::chrono::milliseconds(kWaitMs);
    for (;;) {
      if (ended_.wait_until(lock, last_ + bound, [&] { return done_; })) return;
      if (std::chrono::steady_clock::now() >= last_ + bound) break;
    }
    rescued_ = true;
    while (!done_) {  // a writer opens only while a reader waits
      const int fd = ::open(QFile::encodeName(fifo_).constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      ended_.wait_for(lock, std::chrono::milliseconds(10), [&] { return done_; });
    }
  }
  QString fifo_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  std::atomic<bool> rescued_{false};
  std::thread thread_;
};
