#pragma once
// The album windows one test needs: made in the order they are added (number
// order, as the program makes them) and freed in reverse order, their global
// pointers reset.
#include <functional>
#include <type_traits>
#include <vector>

class TForm1;
// The start window's start time (its Timer1) runs from its making. A test that
// makes the start window but never runs the start stops it: its end would
// otherwise come in the middle of a slow test and show windows it never made.
void stopStartTime(TForm1* form);

class TestWindows {
 public:
  TestWindows() = default;
  TestWindows(const TestWindows&) = delete;
  TestWindows& operator=(const TestWindows&) = delete;
  ~TestWindows() { clear(); }

  // add(Form1, Form3, Form8): each window made in the order given.
  template <typename... T>
  void add(T*&... globals) {
    (addOne(globals), ...);
  }

  template <typename T>
  T* addOne(T*& global) {
    global = new T();
    if constexpr (std::is_same_v<T, TForm1>) stopStartTime(global);
    T** slot = &global;
    free_.push_back([slot] {
      delete *slot;
      *slot = nullptr;
    });
    return global;
  }

  void clear() {
    while (!free_.empty()) {
      auto release = std::move(free_.back());
      free_.pop_back();
      release();
    }
  }

 private:
  std::vector<std::function<void()>> free_;
};
