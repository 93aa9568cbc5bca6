#pragma once
// Items of the main window's popup menus, found by name. Whoever makes a menu
// takes the items that already exist as actions of the window (an item made
// before its menu is never made twice); a command that needs an item looks
// it up and makes it, with its name and caption, only where it is missing.
#include <QString>

class QAction;
class QObject;
class QWidget;

namespace MenuItems {

// The action named `name` among the window's descendants, or nullptr.
QAction* find(const QObject* window, const QString& name);

// The item `name`; when missing it is made as an action of the window with
// its caption, checkable for an item that ticks itself when chosen.
QAction* ensure(QWidget* window, const char* name, const QString& caption, bool autoCheck = false);

}  // namespace MenuItems
