#pragma once
// The system settings tool "系统设置" (sysforbutton, sysforpic, sysforlabel)
// and the about tool "关于" (aboutforbutton, aboutforpic, aboutforlabel) open
// TForm15 and TForm14 at the place the album chose ([form15] / [form14]):
//  - the other of the two windows closes first when its `checked` is set;
//  - in design mode (designer shown) nothing more;
//  - the main and rim windows stay usable only when the window's `checked`
//    is set;
//  - `align` "auto2" centres on the screen (TForm2.Label1/Label2), "auto1" on
//    the main window, "alnone" at `top`/`left` from the main window's corner;
//    exact halves, rounded to the even neighbour.
// "介面转换" of the skin switch's menus fills TForm11 from [shell] skins1..6.
class TForm3;

namespace SecondaryWindowTools {

enum class Window { Settings, About };

void open(TForm3& form, Window window, const char* section);
void interfaceList(TForm3& form);

}  // namespace SecondaryWindowTools
