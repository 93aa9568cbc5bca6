#pragma once
// The main window laid out from [form3] of the file shown, as a reload does
// (skin switch, undo, redo): the window picture (`picture` "true" with the
// file `picline`, `proportional`), the placement (`align` "alclient" fills
// the work area; "alnone" frees it at `top`, `left`, `height`, `width`,
// defaults 25, 25, 555, 750 for a reload; any other value leaves it; a size
// of nothing or a place off every screen leaves the window's own) and the colour
// (`color`, default 0). A window picture that cannot be decoded is reported
// once and the layout goes on.
#include <functional>

class IniFile;
class TForm3;

namespace MainWindowFrame {

struct Layout {
  // [form3] top, left, height and width when the keys are missing.
  int top = 25;
  int left = 25;
  int height = 555;
  int width = 750;
  // The start sizes the window before it places it; a reload places it first.
  bool sizeFirst = false;
  // Places the window instead of [form3] top and left (given as read); none:
  // there.
  std::function<void(TForm3& form, int top, int left)> place;
};

// The layout of a reload by default; the start sequence gives its own.
void apply(TForm3& form, const IniFile& ini, const Layout& layout = {});

}  // namespace MainWindowFrame
