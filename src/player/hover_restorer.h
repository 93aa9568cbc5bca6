#pragma once
// The hover-look restorer (TForm3.Button2Click, the hidden button "转变2"):
// every picture and title whose hover look is applied (HoverFlags entry 0)
// gets its normal look back from the project file and is armed again
// (entry 1). Entries at 1 cost nothing. The normal look is read through
// ProjectIni on every pass; nothing is cached.
//
// One pass, in this order: the tool titles (entries 77..94), the about
// window's two titles (95, 96), the sub titles (47..66), the main titles
// (67..76), the tool pictures (30..46), the sub pictures (10..29) only while
// [sys] keep is exactly "err", the main pictures (0..9).
//  - a title gets its FontKeys: font.charset (low byte), font.color,
//    font.height, font.name (empty keeps the name), font.size (default 8,
//    after the height), and each style flag added when true, removed when
//    false;
//  - a picture whose `picture2` is set gets its `picture` again.
// A normal picture that cannot be loaded (no file, an empty key, a damaged
// file) is left as it shows and still armed; the rest of the pass goes on.
#include <QString>

class TForm3;

namespace HoverRestorer {

void pass(TForm3& form);

}  // namespace HoverRestorer
