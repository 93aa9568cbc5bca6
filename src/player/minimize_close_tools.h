#pragma once
// The minimize and close tools of the main window, each in three forms (tool
// button, tool picture, tool title) that differ only in their section:
//  - minimize: click sound; then, unless the controls palette is shown, the
//    application is minimized, or, when the album runs with its tray icon in
//    place of a task-bar entry, the album windows are hidden and the hidden
//    buttons remember which secondary windows were visible;
//  - close: click sound; the about and system settings windows go; then,
//    unless the palette is shown, the end window (when [form5] says so) or
//    the program ends (at the end of a test run, the designer comes back).
// The desktop's close of the main window (the window manager's close,
// Alt+F4) takes the close tools' path, without a click sound; while the
// palette is shown (design) it is the designer's exit, as 文件→退出.
class TForm3;

namespace MinimizeCloseTools {

void minimize(TForm3& form, const char* section);
void close(TForm3& form, const char* section);
// The close without the click sound.
void closeAlbum(TForm3& form);
// The desktop's close of the main window.
void desktopClose(TForm3& form);

// Connects the clicks of the six tool controls (once).
void connectTools(TForm3& form);

}  // namespace MinimizeCloseTools
