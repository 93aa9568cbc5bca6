#pragma once
// Exchanges the names of two entries (a folder and a link, a file and a FIFO)
// in a loop on a thread of its own while a test reads, as another process on
// the machine, or the server of a network share, can. The names are as they
// were when it goes.
#include <fcntl.h>
#include <stdio.h>

#include <QFile>
#include <QString>
#include <atomic>
#include <thread>

class NameSwap {
 public:
  NameSwap(const QString& a, const QString& b)
      : a_(QFile::encodeName(a)), b_(QFile::encodeName(b)), thread_([this] { run(); }) {}
  ~NameSwap() {
    stop_ = true;
    thread_.join();
  }
  NameSwap(const NameSwap&) = delete;
  NameSwap& operator=(const NameSwap&) = delete;

  // Exchanges made so far (the loop runs: the test is no test without them).
  long swaps() const { return swaps_; }

 private:
  void run() {
    while (!stop_ || swaps_ % 2 != 0) {
      if (::renameat2(AT_FDCWD, a_.constData(), AT_FDCWD, b_.constData(), RENAME_EXCHANGE) != 0) return;
      ++swaps_;
    }
  }
  const QByteArray a_, b_;
  std::atomic<bool> stop_{false};
  std::atomic<long> swaps_{0};
  std::thread thread_;
};
