#pragma once
// The activation a launcher hands a program it starts (a file manager, a
// desktop's menu, xdg-open), so that the desktop brings the program's first
// window to the front with the keys although another window is active: on
// X11 desktops the startup notification's DESKTOP_STARTUP_ID (its id names
// the launch and the time of the click that asked for it), in a Wayland
// session XDG_ACTIVATION_TOKEN. The program's windows are X11 windows (on
// Xwayland there): Qt's X11 platform puts the startup id on them
// (_NET_STARTUP_ID) and ends the startup when the first one shows; where a
// launcher handed only a Wayland token, the token is that id. Neither is
// handed on to a program the album opens: each is for one launch.
namespace StartupActivation {

// Before the application object: the activation taken from the environment.
void take();

}  // namespace StartupActivation
