#pragma once
// The album's notification-area icon in play mode: it stands in for the
// task-bar entry, and a left click hides the album's windows or brings them
// back. The main window's hidden buttons Button7, Button1, Button2 and Button12
// remember, while the album is hidden, which of the decoration, about, system
// settings and rim windows were not visible (empty caption = visible).
#include <QString>
#include <functional>

class QWidget;

class TrayIcon {
 public:
  // The left button going down on the icon.
  static constexpr int kLeftButtonDown = 513;

  // Shows the icon; true when the desktop really shows it.
  static bool add(std::function<void(int)> onMouse);
  // Removes the icon; harmless when there is none.
  static void remove();
  // Takes a window out of the task bar (a tool window).
  static void hideTaskbarEntry(QWidget* window);
  // Whether the album's task-bar entry was given up for the icon.
  static bool taskbarEntryHidden();
  static void setTaskbarEntryHidden(bool hidden);

  // One mouse notice of the icon: a left button down hides or restores the album.
  static void mouseNotice(int mouseEvent);
};
