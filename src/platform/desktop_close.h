#pragma once
// Closing a window as the desktop does. A window manager closes a window on
// its close button and on Alt+F4; without one (or with one that leaves the
// key alone) Alt+F4 on any window of the program asks the window that gets
// the key to close in the same way. A window manager that binds Alt+F4 takes
// the key itself, so a window is asked once either way.
//
// A close the desktop asks for reaches the window as any close does
// (QCloseEvent, FormClose); a window that answers it otherwise (the album's
// main window with its close tool, the viewer as its Escape) tells it apart
// with asked(). Popup menus and tool tips are not closed by the key.
//
// The key handling starts with the first window the program makes (Form).
class QCloseEvent;
class QWidget;
class QWindow;

namespace DesktopClose {

// Starts handling Alt+F4 for every window of the program (once; later calls
// do nothing).
void watch();

// Asks the top-level window to close as the window manager's close would.
void request(QWindow* window);

// Whether this close of the window comes from the desktop: the window
// system's close or request(), not a close the program makes.
bool asked(const QWidget* window, const QCloseEvent* event);

}  // namespace DesktopClose
