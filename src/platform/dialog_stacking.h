#pragma once
// Where the program's windows stand among each other, with or without a
// window manager:
//  - Modal dialogs (message boxes, the input box, the file, colour and font
//    pickers) above every window of the program. A modal dialog opens over
//    its owner: the active window, or else the program window shown last that
//    is still visible and takes input. Under a window manager it is transient
//    for that owner and kept above ("stay on top"), so neither the full-screen
//    viewer nor the album's stay-on-top windows cover it.
//  - Windows that stay on top (the designer bar, the palette, the settings
//    dialogs, the album's stay-on-top windows) above the other windows. A
//    window manager keeps them there by their "above" state.
//  - Without a window manager the last window mapped or raised is on top:
//    when another window of the program comes to the front (shown, or brought
//    to the front by Form::Show), right after it the shown stay-on-top windows
//    are raised again in the order they came up, then the open modal dialogs.
//  - A dialog the program shows becomes the active window (keys, tool tips),
//    with or without a window manager (which activates nothing without one):
//    a modal dialog, a window of dialog type, or a window with a caption bar
//    of its own (platform/caption_bar.h: the settings dialogs, the editors).
// The watch starts with the first window the program makes (Form).
class QWidget;

namespace DialogStacking {

// Starts watching the program's windows (once; later calls do nothing).
void watch();

// A shown window of the program was brought to the front (Form::Show on a
// window already shown; a window that shows is seen without this).
void broughtToFront(QWidget* window);

// The window a dialog opened now stands over; nullptr when none is shown.
QWidget* owner();

}  // namespace DialogStacking
