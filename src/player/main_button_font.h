#pragma once
// The click font of the main buttons (TForm3.Button3Click): every main button
// SpeedButton10..1 gets the normal font of its section [sbutton<n>]; the one
// named by the active main section then gets its click font on top (the
// `...2` keys: the true style flags are added, none removed; charset, colour,
// height, name and size replace, an empty name keeping the name).
class TForm3;

namespace MainButtonFont {

void apply(TForm3& form);

}  // namespace MainButtonFont
