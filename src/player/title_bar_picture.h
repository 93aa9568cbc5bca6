#pragma once
// The title bar picture Image38 (section picforcaption), the main window's
// stand-in for a title bar, and its menu PopupMenu5:
//  - a press marks the drag start;
//  - a move at play time with the left button held drags the main window
//    (always) and the rim, about and system settings windows by their
//    switches; in any other mode the picture follows the mouse while "移动"
//    (N44) is ticked, becomes the current section and sets the menu's marks;
//  - the release, while the palette shows, stores [form3] and [picforcaption]
//    top/left (the undo backup first when "移动" is ticked and a value
//    changes), then draws the focus outline;
//  - the menu's commands act only while picforcaption is the current
//    section, with one undo backup just before their first write.
#include <QString>

class TForm3;

namespace TitleBarPicture {

inline constexpr const char* kSection = "picforcaption";
// The stock picture of the title bar.
inline constexpr const char* kStockPicture = "\\DATA\\pic\\CAPTION.bmp";

// Makes PopupMenu5 with its items (once).
void makeMenu(TForm3& form);

}  // namespace TitleBarPicture
