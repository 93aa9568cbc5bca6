#pragma once
// The click font of the main buttons (TForm3.Button3Click): every main button
// SpeedButton10..1 gets the normal font of its section [sbutton<n>]; the one
// named by the active main section then gets its click font on top (the
// `...2` keys: the true style flags are added, none removed; charset, colour,
// height, name and size replace, an empty name keeping the name).
class TForm3;

namespace MainButtonFont {

void apply(TForm3& form);

// "点击字体" (TForm3.N43Click): on the main button named by the current
// section ("sbutton1".."sbutton10"), the font dialog starts with the button's
// font; on OK the button takes it at once and its click font keys
// (font.charset2 .. font.style.fsstrikeout2) are written after one undo
// backup. A cancelled dialog, or no main button current, writes nothing and
// keeps the earlier undo point.
void chooseClickFont(TForm3& form);

}  // namespace MainButtonFont
