#pragma once
// A small file of the album that the GUI thread must have before it goes on
// (the project file at the start, a profile file an edit changes): its open
// and read run on a thread of their own while the GUI thread waits, so that
// a read that has not ended after a few seconds (a share whose server is
// away) is said in a note, as a picture's slow read is, until it ends. On any
// other thread the read runs where it is asked.
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace SmallReadWait {

// How long a read runs before it is said.
constexpr int kNoteAfterMs = 3000;

bool onGuiThread();
// The note that `path` is being read (a window of its own when no window of
// the program is shown yet); the id to end it with.
int showNote(const QString& path);
void endNote(int id);

// `read()` run as said above; its result.
template <typename Read>
auto run(const QString& path, const Read& read) -> decltype(read()) {
  using Result = decltype(read());
  if (!onGuiThread()) return read();
  struct State {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Result> result;
  };
  const auto state = std::make_shared<State>();
  // The caller waits until it ends, so what `read` refers to stays.
  std::thread([state, &read] {
    Result r = read();
    std::lock_guard lock(state->mutex);
    state->result.emplace(std::move(r));
    state->done.notify_all();
  }).detach();
  std::unique_lock lock(state->mutex);
  if (!state->done.wait_for(lock, std::chrono::milliseconds(kNoteAfterMs), [&] { return state->result.has_value(); })) {
    lock.unlock();
    const int note = showNote(path);
    lock.lock();
    state->done.wait(lock, [&] { return state->result.has_value(); });
    lock.unlock();
    endNote(note);
    lock.lock();
  }
  return std::move(*state->result);
}

}  // namespace SmallReadWait
