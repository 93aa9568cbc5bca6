#pragma once
// How the program's windows behave on a person's desktop, with or without a
// window manager: one watcher over every window of the program (an
// application-wide event filter), started with the first window the program
// makes (Form).
//
// Stacking:
//  - Modal dialogs (message boxes, the input box, the file, colour and font
//    pickers) above every window of the program. A modal dialog opens over
//    its owner: the active window, or else (the window that opened it closed
//    itself first) the program window shown last that is still visible and
//    takes input and stands on the screen (not one waiting out of sight,
//    platform/form.h), a tool strip (the designer bar, the palette) only when
//    no other is. Under a window manager it is transient
//    for that owner and kept above ("stay on top"), so neither the full-screen
//    viewer nor the album's stay-on-top windows cover it.
//  - Windows that stay on top (the designer bar, the palette, the settings
//    dialogs, the album's stay-on-top windows) above the other windows. A
//    window manager keeps them there by their "above" state.
//  - Without a window manager the last window mapped or raised is on top:
//    when another window of the program comes to the front (shown, or brought
//    to the front by Form::Show), right after it the shown stay-on-top windows
//    are raised again in the order they came up, then the open modal dialogs.
//    Floating windows are raised only then (Form::BringToFront).
//  - Stay-on-top strips no window manager handles (the palette) are raised
//    again after every activation, then the open modal dialogs: a window
//    manager raises the window it activates, and on X11 the server's stacking
//    decides where a press goes. While another program has the front (the
//    program is no longer active) they are off the screen (Form::SetAside):
//    a desktop paints them above every window, that program's full-screen
//    one too.
//  - The design backdrop (below the others, never focused) given the focus by
//    a desktop that reads neither (weston raises and focuses whatever is
//    clicked): the windows shown above it are mapped again as new windows
//    (Form::MapAgain), the one that takes the keys last, floating windows
//    after their owners; such a desktop raises and focuses a window it maps.
//
// Focus:
//  - A dialog the program shows becomes the active window (keys, tool tips),
//    with or without a window manager (which activates nothing without one):
//    a modal dialog, a window of dialog type, or a window with a caption bar
//    of its own (platform/caption_bar.h: the settings dialogs, the editors).
//  - A press on a window that a dialog disabled (a disabled window that would
//    take the focus) gives the focus back to that dialog: the modal dialog, or
//    else the dialog shown or activated last that is still shown and enabled.
//    Otherwise the press would leave the keys with a window that takes none.
//  - A dialog that has the keys when the program closes it gives them back to
//    the window it was opened from: the window shown or active last before
//    it that is still shown, takes input and the focus, and is no tool strip
//    (the designer bar and the palette, which step aside for a dialog). A
//    window manager would give them to a window of its own choice, such as
//    the designer bar shown again on top.
//  - Without a window manager (X11) nothing gives the keys on when the window
//    that has them goes (a dialog closes: the X server gives them to the root
//    window, where they reach no window) or to the windows a start shows.
//    When a window of the program hides or shows and the keys go to no window,
//    the window a dialog would open over now takes them, among those that take
//    the focus (not the design backdrop, not the palette): the window that
//    opened the closed dialog, else the window shown or active last, the
//    main window before a tool strip (the designer bar). A window manager
//    does the same itself; a window of another program that has the keys
//    keeps them.
//
// The desktop's close:
//  - A window manager closes a window on its close button and on Alt+F4;
//    without one (or with one that leaves the key alone) Alt+F4 on any window
//    of the program asks the window that gets the key to close in the same
//    way. A window manager that binds Alt+F4 takes the key itself, so a
//    window is asked once either way. Popup menus and tool tips are not
//    closed by the key.
//  - A close the desktop asks for reaches the window as any close does
//    (QCloseEvent, FormClose); a window that answers it otherwise (the album's
//    main window, the viewer as its Escape) tells it apart with closeAsked().
class QCloseEvent;
class QWidget;

namespace DesktopWatch {

// Starts watching the program's windows (once; later calls do nothing).
void watch();

// A shown window of the program was brought to the front (Form::Show on a
// window already shown; a window that shows is seen without this).
void broughtToFront(QWidget* window);

// The window a dialog opened now stands over; nullptr when none is shown.
QWidget* dialogOwner();

// Whether this close of the window comes from the desktop: the window
// system's close or Alt+F4, not a close the program makes.
bool closeAsked(const QWidget* window, const QCloseEvent* event);

}  // namespace DesktopWatch
