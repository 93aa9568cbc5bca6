#pragma once
// The main window laid out from [form3] of the file shown, as a reload does
// (skin switch, undo, redo): the window picture (`picture` "true" with the
// file `picline`, `proportional`), the placement (`align` "alclient" fills
// the work area; "alnone" frees it at `top`, `left`, `height`, `width`,
// defaults 25, 25, 555, 750; any other value leaves it) and the colour
// (`color`, default 0). A window picture that cannot be decoded is reported
// once and the layout goes on.
class IniFile;
class TForm3;

namespace MainWindowFrame {

void apply(TForm3& form, const IniFile& ini);

}  // namespace MainWindowFrame
