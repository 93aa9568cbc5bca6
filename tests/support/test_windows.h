#pragma once
// The album windows one test needs: made in the order they are added (number
// order, as the program makes them) and freed in reverse order, their global
// pointers reset.
#include <functional>
#include <vector>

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
