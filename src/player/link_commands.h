#pragma once
// "连接设置" of the popup menus of the main window's buttons (N1), pictures
// (N24) and titles (N31): a design-time command on the control under edit
// (CurrentControlSection). One routine over a table of the three menus:
//  - the home-page and mail tool control of the menu's form ("htm"/"mail",
//    "htmforpic"/"mailforpic", "htmforlabel"/"mailforlabel"): the input box
//    asks for the address, which is stored in [section] `line` as typed;
//    an empty answer stores the default address. The box starts with the
//    stored address, Cancel leaves it (and LinkInputText) as they were, and
//    the undo backup is taken just before the address is written. A line
//    break in the answer cannot start a new line of the project file;
//  - main control N of the menu's form ("sbutton<N>", "spicture<N>",
//    "slabel<N>"): opens the link settings window TForm8 on its link file, as
//    its opening contract says (caption, kind, link code, layout; the designer
//    and the palette hidden, the main window and the rim window disabled);
//  - any other section: nothing.
#include <QString>

class TForm3;

// The last address answer given in the input box.
extern QString LinkInputText;

namespace LinkCommands {

// Stored when the answer is empty.
extern const char* const kDefaultHomePage;
extern const char* const kDefaultMail;

enum class Menu { Buttons, Pictures, Titles };

void run(TForm3& form, Menu menu);

// Creates the menu items N1, N24 and N31 "连接设置" and connects them (once).
// They are hidden until the menus that carry them show them.
void connectMenuItems(TForm3& form);

}  // namespace LinkCommands
