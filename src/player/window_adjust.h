#pragma once
// The window-adjust tool "窗体调节": the adjust control (formbutton, formpic,
// formlabel) stretches the main window to the right and/or downwards by the
// [form20] extents and takes it back; the companion "窗体调节2" (seebutton,
// seepic, seelabel) shows only while stretched at play time and takes it back.
//
// WindowAdjustState: 0 after the main window's first activation, 1 while
// stretched, 2 after a take-back; each click goes 0 -> 1, 1 -> 2, 2 -> 1.
//
// A stretch moves TForm3, TForm14, TForm15 and TForm29 (in this order) by half
// the extent (halves to the even neighbour) when [form20] move / move2 says so,
// widens or heightens the main window (never below 1 pixel) and shows the
// chosen decoration (1..5 Image3..Image7, 6..10 Shape2..Shape6). A take-back
// undoes exactly what the stretch applied, so the windows return to the same
// place and size.
class TForm3;

extern int WindowAdjustState;

namespace WindowAdjust {

// The adjust control's click (section formbutton, formpic or formlabel).
void adjustClick(TForm3& form, const char* section);
// The companion's click (seebutton, seepic or seelabel).
void companionClick(TForm3& form, const char* section);
// TForm3.Button6Click: the state onto the windows.
void apply(TForm3& form);
// The windows were laid out anew (skin switch, undo, redo): a stretched state
// becomes 2, so the next click stretches the new layout; what the last
// stretch applied is forgotten.
void relaidOut();
// "调节设置": takes a stretched window back with the adjust control of the
// given section, then fills and shows the stretch dialog TForm20.
void openSettings(TForm3& form, const char* adjustSection);
// "按钮变化": the companion of the section waits to be placed, unless it is
// placed already.
void armCompanion(TForm3& form, const char* companionSection);

}  // namespace WindowAdjust
