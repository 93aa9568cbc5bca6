#pragma once
// The font picker on a control's font.
class VclFont;

namespace FontPick {

// Opens the font picker on `font`. OK gives it the chosen face, height, styles
// and colour and keeps the rest, its character set among them (the picker has
// none); a colour the picker hands back unchanged keeps its stored number, so
// a system colour stays a system colour. Cancel returns false and leaves it as
// it was.
bool pick(VclFont& font);

}  // namespace FontPick
