#pragma once
// The desktop's window manager as the program asks it (X11, EWMH): whether
// one runs and which hints it declares it handles (_NET_SUPPORTED). The few
// windows that need what a window manager does not handle are shown otherwise
// where it declares it does not: a window manager that declares no utility
// windows (weston's) places one apart from its owner and reports it to the X
// server at another place. Off X11 (the offscreen platform of the tests)
// there is none.
namespace WindowManager {

// Whether a window manager runs: it names a window of its own on the root
// window, which names itself again (a stale name left by one that ended does
// not).
bool running();

// Whether the running window manager declares the hint (an atom name such as
// "_NET_WM_WINDOW_TYPE_UTILITY"); false when none runs.
bool declares(const char* hint);

}  // namespace WindowManager
