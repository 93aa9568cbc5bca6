#pragma once
// The tools that hand something to the desktop when the album plays, each as
// a button, a picture and a title (their own sound sections):
//  - home page ("我的主页": htm, htmforpic, htmforlabel) and mail ("给我写信":
//    mail, mailforpic, mailforlabel): [section] line of the album's own
//    "\sys.dat" (also while an interface file is shown), made into an address
//    by AddressLinks and opened by the shell service;
//  - screen saver ("屏幕保护": egis, egisforpic, egisforlabel): when the
//    program folder holds an embedded object file "\egis.dat", the desktop's
//    screen saver starts (xdg-screensaver activate); the object inside is
//    never run;
//  - attachment ("运行附件": soft, softforpic, softforlabel): the attachment
//    "\soft.dat" of the program folder is opened by the attachment service.
// In design mode every form only plays its sound.
class TForm3;

namespace DesktopTools {

enum class Tool { HomePage, Mail, ScreenSaver, Attachment };

void click(TForm3& form, Tool tool, const char* section);

// The message when the desktop cannot start its screen saver.
inline constexpr const char* kNoScreenSaver = "屏幕保护无法启动：需要 xdg-screensaver。";

}  // namespace DesktopTools
