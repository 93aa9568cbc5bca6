#pragma once
// Limits for numbers read from an album: every value used as a size, a
// position, a pen width, a font height or an opacity is brought into the
// range the control can take, so no value of a shared album can break a window.
#include <algorithm>

#include "platform/desktop_bounds.h"

namespace ValueLimits {
// Positions of controls and windows (the range of window coordinates).
inline int coord(int v) { return std::clamp(v, -32768, 32767); }
// A position `offset` from `origin` (a window placed relative to another):
// the sum taken wide, so that no album value overflows it.
inline int coordFrom(int origin, int offset) {
  return int(std::clamp(static_cast<long long>(origin) + offset, -32768LL, 32767LL));
}
// Sizes of controls.
inline int size(int v) { return std::clamp(v, 0, 32767); }
// Sizes of top-level windows: at most 8192, and never larger than the screens
// together (platform/desktop_bounds.h) in that direction. The album's value
// stays as it is; only the window is bounded.
inline int windowExtent(int v, int desktop) { return std::clamp(v, 0, desktop > 0 ? std::min(desktop, 8192) : 8192); }
inline int windowWidth(int v) { return windowExtent(v, DesktopBounds::size().width()); }
inline int windowHeight(int v) { return windowExtent(v, DesktopBounds::size().height()); }
// Pen widths of frames.
inline int penWidth(int v) { return std::clamp(v, 0, 1000); }
// Font heights in pixels (either sign) and sizes in points.
inline int fontHeight(int v) { return std::clamp(v, -1000, 1000); }
inline int fontSize(int v) { return std::clamp(v, -750, 750); }
// Timer intervals in milliseconds (0 or less never fires).
inline int interval(int v) { return std::max(v, 0); }
}  // namespace ValueLimits
