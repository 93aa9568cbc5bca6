#pragma once
// The skin switch "介面转换" (SpeedButton37 / Image45 / Label37, sound sections
// shell, shellforpic, shellforlabel): at play time each click shows the next
// interface of the cycle "\sys.dat" -> [shell] skins1 .. skins6 -> "\sys.dat"
// (the list read from the program folder's own "\sys.dat"), stores its number
// in the per-user value `Skins` and lays every window out from it. An entry
// that is empty, names a missing file or is "\sys.dat" itself shows
// "\sys.dat" and stores 0, as does an entry the interface check refuses
// (project/interface_check.h), after its message: the switch never shows a
// file outside the album nor one that would end play mode. In design mode a
// click only plays its sound.
//
// A window or rim picture that cannot be decoded is reported once and the
// switch goes on, so it never stops half-way with every control hidden.
class TForm3;

namespace SkinSwitch {

void click(TForm3& form, const char* soundSection);

}  // namespace SkinSwitch
