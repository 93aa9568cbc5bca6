#pragma once
// The end of the process, on time: from begin() on, the process ends within
// about a second, whatever work on other threads is still under way (a read
// that a slow disk or a share that went away holds up for ever): what must
// be saved is saved first (the time a Saving lives does not count), and
// whatever else still runs is given up with the process. Every piece of work
// on another thread is ended with a bounded wait (finishing it or leaving it
// to the process's end), never with a join that could wait for ever.
#include <chrono>

namespace ProgramEnd {

// The program is ending with `exitCode`: if the process has not ended within
// `bound` of time outside saves from now, it ends then, as it stands.
void begin(int exitCode, std::chrono::milliseconds bound);

// What must be saved is being saved: the bound does not run out meanwhile.
class Saving {
 public:
  Saving();
  ~Saving();
  Saving(const Saving&) = delete;
  Saving& operator=(const Saving&) = delete;

 private:
  bool counted_ = false;  // begun after begin()
};

// Ends the process now with `exitCode`, leaving the threads that still work
// (a bounded wait for them did not end): the output is flushed and the
// at_quick_exit handlers run, nothing else.
[[noreturn]] void now(int exitCode);

}  // namespace ProgramEnd
