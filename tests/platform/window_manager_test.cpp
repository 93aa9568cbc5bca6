// The desktop's window manager as the program asks it. What the window
// managers of the desktops declare is checked end to end under each of them
// (tests/e2e/desktops); here, off X11 (the offscreen platform), there is none,
// and on a private X server (the ctest entry platform.on_x11 runs these
// tests under xvfb-run on the xcb platform) a client of the test's own
// stands in for a window manager, as EWMH has one name itself.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

#include "platform/window_manager.h"

namespace window_manager_test {

TEST(WindowManager, OffX11NoneRunsAndNothingIsDeclared) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) GTEST_SKIP() << "on X11: WindowManagerOnX11";
  EXPECT_FALSE(WindowManager::running());
  EXPECT_FALSE(WindowManager::declares("_NET_WM_WINDOW_TYPE_UTILITY"));
  EXPECT_FALSE(WindowManager::declares("_NET_SUPPORTED"));
}

// A window manager of the test's own on the X server the program uses: its
// check window, named on the root window and by itself, and the hints it
// declares in the root window's _NET_SUPPORTED.
class WindowManagerOnX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
    c_ = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c_));
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    ASSERT_FALSE(WindowManager::running()) << "a window manager runs on the test's X server";
  }
  void TearDown() override {
    if (!c_) return;
    for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED"}) xcb_delete_property(c_, root_, atom(name));
    roundTrip();
    xcb_disconnect(c_);
  }

  xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
  }
  xcb_window_t newWindow() {
    const xcb_window_t w = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    return w;
  }
  // `on` names `named` as the window manager's check window.
  void name(xcb_window_t on, xcb_window_t named) {
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, on, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 32, 1, &named);
  }
  void declare(const std::vector<const char*>& hints) {
    std::vector<xcb_atom_t> atoms;
    for (const char* h : hints) atoms.push_back(atom(h));
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, root_, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.data());
  }
  // What this client asked is done before the program asks the server.
  void roundTrip() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
};

TEST_F(WindowManagerOnX11, OneThatNamesItselfRunsAndDeclaresWhatItLists) {
  const xcb_window_t check = newWindow();
  name(root_, check);
  name(check, check);
  declare({"_NET_SUPPORTED", "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_STATE"});
  atom("_NET_WM_STATE_BELOW");  // known to the server, not declared
  roundTrip();
  EXPECT_TRUE(WindowManager::running());
  EXPECT_TRUE(WindowManager::declares("_NET_WM_WINDOW_TYPE_UTILITY"));
  EXPECT_TRUE(WindowManager::declares("_NET_WM_STATE"));
  EXPECT_FALSE(WindowManager::declares("_NET_WM_STATE_BELOW"));
  EXPECT_FALSE(WindowManager::declares("_TESSALY_NO_SUCH_HINT"));  // an atom the server never heard of

  // Without a list it declares nothing.
  xcb_delete_property(c_, root_, atom("_NET_SUPPORTED"));
  roundTrip();
  EXPECT_TRUE(WindowManager::running());
  EXPECT_FALSE(WindowManager::declares("_NET_WM_WINDOW_TYPE_UTILITY"));
}

// The names one that ended leaves behind: its check window gone, or one that
// no longer names itself. Nothing runs then, whatever the list says.
TEST_F(WindowManagerOnX11, AStaleNameIsNoWindowManager) {
  declare({"_NET_SUPPORTED", "_NET_WM_WINDOW_TYPE_UTILITY"});
  const xcb_window_t silent = newWindow();
  name(root_, silent);
  roundTrip();
  EXPECT_FALSE(WindowManager::running()) << "a check window that does not name itself";
  EXPECT_FALSE(WindowManager::declares("_NET_WM_WINDOW_TYPE_UTILITY"));

  const xcb_window_t other = newWindow();
  name(silent, other);
  name(other, other);
  roundTrip();
  EXPECT_FALSE(WindowManager::running()) << "a check window that names another";

  name(silent, silent);
  roundTrip();
  ASSERT_TRUE(WindowManager::running());
  xcb_destroy_window(c_, silent);
  roundTrip();
  EXPECT_FALSE(WindowManager::running()) << "a check window that is gone";
  EXPECT_FALSE(WindowManager::declares("_NET_WM_WINDOW_TYPE_UTILITY"));
}

}  // namespace window_manager_test
