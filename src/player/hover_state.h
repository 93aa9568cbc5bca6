#pragma once
// The hover state of the album's pictures and titles, shared by the main
// window's hover handlers, the about window's link titles and the restorer
// (TForm3.Button2Click).
//  - HoverFlags[i] is 1 while control i shows its normal look and is armed (the
//    next mouse move over it applies its hover look), 0 once the hover look is
//    applied or before the restorer first ran. All 0 at start. Only the
//    restorer sets entries to 1; only the control's own move handler sets its
//    entry to 0, and only when it reads 1 there.
//  - HoverSoundArmed is 1 when the next hover may play its sound; 0 at start.
#include <array>

inline constexpr int kHoverFlagCount = 97;
inline std::array<int, kHoverFlagCount> HoverFlags{};
inline int HoverSoundArmed = 0;
