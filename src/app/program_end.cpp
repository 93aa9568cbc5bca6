#include "app/program_end.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace ProgramEnd {

namespace {

using Clock = std::chrono::steady_clock;

struct Watch {
  std::mutex mutex;
  std::condition_variable changed;
  int exitCode = 0;
  Clock::time_point until;
  int saving = 0;
  Clock::time_point savingSince;
};

// Made once and never destroyed: the watch outlives every static object, so
// that it still ends a process stuck in their destructors.
Watch* g_watch = nullptr;

}  // namespace

void begin(int exitCode, std::chrono::milliseconds bound) {
  if (g_watch) return;
  g_watch = new Watch;
  g_watch->exitCode = exitCode;
  g_watch->until = Clock::now() + bound;
  std::thread([watch = g_watch] {
    std::unique_lock lock(watch->mutex);
    while (watch->saving > 0 || Clock::now() < watch->until) {
      if (watch->saving > 0) watch->changed.wait(lock);
      else watch->changed.wait_until(lock, watch->until);
    }
    // Nothing more is to be saved: the rest is given up.
    _exit(watch->exitCode);
  }).detach();
}

Saving::Saving() : counted_(g_watch != nullptr) {
  if (!counted_) return;
  std::lock_guard lock(g_watch->mutex);
  if (g_watch->saving++ == 0) g_watch->savingSince = Clock::now();
}

Saving::~Saving() {
  if (!counted_) return;
  std::lock_guard lock(g_watch->mutex);
  if (--g_watch->saving == 0) g_watch->until += Clock::now() - g_watch->savingSince;
  g_watch->changed.notify_all();
}

void now(int exitCode) {
  std::fflush(nullptr);
  std::quick_exit(exitCode);
}

}  // namespace ProgramEnd
