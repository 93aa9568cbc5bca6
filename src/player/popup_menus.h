#pragma once
// Automatic popup of the album windows' popup menus, by window and menu name
// ("TForm3", "PopupMenu6"). Every menu starts with automatic popup off, so a
// right click shows nothing; the main window's first activation switches the
// main window's menus and the rim window's on in design mode (and the end
// window's whenever [sys] keep is "false"). Whoever builds a menu pops it up
// only while autoPopup() is true for it.
#include <QString>

namespace PopupMenus {

void setAutoPopup(const QString& window, const QString& menu, bool on);
bool autoPopup(const QString& window, const QString& menu);
// All back to off (a fresh start).
void reset();

}  // namespace PopupMenus
