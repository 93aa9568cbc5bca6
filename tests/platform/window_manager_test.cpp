// The desktop's window manager as the program asks it. What the window
// managers of the desktops declare is checked end to end under each of them
// (tests/e2e/desktops); here, off X11 (the offscreen platform), there is none.
#include <gtest/gtest.h>

#include "platform/window_manager.h"

namespace window_manager_test {

TEST(WindowManager, OffX11NoneRunsAndNothingIsDeclared) {
  EXPECT_FALSE(WindowManager::running());
  EXPECT_FALSE(WindowManager::declares("_NET_WM_WINDOW_TYPE_UTILITY"));
  EXPECT_FALSE(WindowManager::declares("_NET_SUPPORTED"));
}

}  // namespace window_manager_test
