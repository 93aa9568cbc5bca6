#pragma once
// The desktop's window manager as the program asks it (X11, EWMH): whether
// one runs, which hints it declares it handles (_NET_SUPPORTED), what the
// desktop's panels reserve and which window is active. The few windows that
// need what a window manager does not handle are shown otherwise where it
// declares it does not: a window manager that declares no utility windows
// (weston's) places one apart from its owner and reports it to the X server
// at another place. Off X11 (the offscreen platform of the tests) there is
// none.
#include <QList>
#include <QRect>

namespace WindowManager {

// Whether a window manager runs: it names a window of its own on the root
// window, which names itself again (a stale name left by one that ended does
// not).
bool running();

// Whether the running window manager declares the hint (an atom name such as
// "_NET_WM_WINDOW_TYPE_UTILITY"); false when none runs.
bool declares(const char* hint);

// Whether a window manager runs that places a tool window floating over
// another itself, apart from its owner, and keeps it (as the windows it does
// not manage) below a full-screen window: one that declares no utility
// windows (weston's).
bool placesToolWindowsApart();

// A strip a window reserves along an edge of the X screen (a panel), in the
// X screen's coordinates.
struct Strut {
  enum Edge { Left, Right, Top, Bottom };
  Edge edge;
  QRect strip;
};

// The strips the windows of the desktop reserve (_NET_WM_STRUT_PARTIAL, or
// _NET_WM_STRUT along the whole edge), those of every window the window
// manager manages; empty when none runs.
QList<Strut> struts();

// The work area of each monitor where the desktop tells it (mutter's
// _GTK_WORKAREAS_D<n> for the current desktop), in the X screen's
// coordinates; empty where it does not (_NET_WORKAREA is one area for the
// whole X screen).
QList<QRect> monitorWorkAreas();

// The window the window manager has active (_NET_ACTIVE_WINDOW), as it
// stands in the X screen; empty when none is, or none runs.
QRect activeWindowGeometry();

}  // namespace WindowManager
