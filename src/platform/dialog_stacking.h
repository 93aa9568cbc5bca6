#pragma once
// Where the program's modal dialogs (message boxes, the input box, the file,
// colour and font pickers) stand among its windows: above every one of them,
// with or without a window manager.
//  - A modal dialog opens over its owner: the active window, or else the
//    program window shown last that is still visible and takes input.
//  - Under a window manager it is transient for that owner and kept above
//    ("stay on top"), so neither the full-screen viewer nor the album's
//    stay-on-top windows cover it.
//  - Without a window manager the last window mapped or raised is on top:
//    when another program window shows while a modal dialog is open, the
//    dialog is raised again right after.
// The watch starts with the first window the program makes (Form).
class QWidget;

namespace DialogStacking {

// Starts watching the program's windows (once; later calls do nothing).
void watch();

// The window a dialog opened now stands over; nullptr when none is shown.
QWidget* owner();

}  // namespace DialogStacking
