#pragma once
// The main window's popup menus PopupMenu1 (the 48 buttons), PopupMenu2 (the
// window's background), PopupMenu3 (the 58 pictures) and PopupMenu4 (the 49
// titles), with every item and separator by name, in menu order, with its
// caption, automatic check and visibility as the window is made. An item
// another part of the program made first (as an action of the window) is
// taken over, never made twice. The preparations run right before each
// opening and once here.
class QMenu;
class TForm3;

namespace EditingMenus {

// Makes the menus once (a second call does nothing); the items of the
// changing picture, page tools and tool controls are made first.
void make(TForm3& form);

// The menu of a control table row's `menu` column (1, 3 or 4); nullptr for
// none.
QMenu* menuOf(const TForm3& form, int menu);

}  // namespace EditingMenus
