#pragma once
// "连接设置" (TForm3.N24) of the pictures' popup menu, a design-time command on
// the picture under edit (CurrentControlSection):
//  - "htmforpic" (home-page picture) and "mailforpic" (mail picture): the input
//    box asks for the address, starting with the stored one. An answer given
//    is stored at once in [htmforpic] / [mailforpic] `line` as typed (an empty
//    answer stores the default address); Cancel leaves the stored address and
//    LinkInputText as they were. A line break in the answer cannot start a new
//    line of the project file;
//  - "spicture1".."spicture10" (main picture N): opens the link settings window
//    TForm8 on the picture's link file: caption "Spicture<N>", Label63
//    "spicture", Label64 "c<N*10000>", the picture layout, the designer and the
//    palette hidden, the main window and the rim window disabled;
//  - any other section: nothing.
#include <QString>

class TForm3;

// The last address answer given in the input box.
extern QString LinkInputText;

namespace ToolPictureLinks {

// Stored when the answer is empty.
extern const char* const kDefaultHomePage;
extern const char* const kDefaultMail;

void linkCommand(TForm3& form);

// Creates the menu item N24 "连接设置" and connects it (once).
void connectMenuItem(TForm3& form);

}  // namespace ToolPictureLinks
