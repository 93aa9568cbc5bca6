#pragma once
// The main window's popup menus PopupMenu1 (buttons), PopupMenu2 (background)
// and PopupMenu3 (pictures) with the items the in-place editing uses; made
// where missing, items taken over by name.
class TForm3;

namespace EditingMenus {

void make(TForm3& form);

}  // namespace EditingMenus
