#pragma once
// One step of a fuzz run: an error the program would show in its error box
// ends the step, and the next step goes on (as the guard does).
#include <utility>

#include "platform/error.h"

template <typename F>
void runStep(F&& step) {
  try {
    std::forward<F>(step)();
  } catch (const Error&) {
  }
}
