#pragma once
// Automatic popup of the album windows' popup menus, by window and menu name
// ("TForm3", "PopupMenu6"). This is the one record of whether a menu may open:
// every menu starts with automatic popup off, so a right click shows nothing;
// the main window's first activation switches the main window's menus and the
// rim window's on in design mode (and the end window's whenever [sys] keep is
// "false"). A window gives a control its menu with attach(), which pops the
// menu up only while autoPopup() is on for it.
#include <QString>

class QMenu;
class QWidget;

namespace PopupMenus {

void setAutoPopup(const QString& window, const QString& menu, bool on);
bool autoPopup(const QString& window, const QString& menu);
// All back to off (a fresh start).
void reset();

// Makes `menu` the popup menu of `control`: a right click on the control (a
// context-menu request) pops it up at the mouse while autoPopup(window,
// menuName) is on, and shows nothing otherwise, neither the control's own
// standard menu nor the menu of a window behind it.
void attach(QWidget* control, QMenu* menu, const QString& window, const QString& menuName);

}  // namespace PopupMenus
