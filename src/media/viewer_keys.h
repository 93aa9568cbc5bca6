#pragma once
// The viewer's key routine. The viewer and every bar that floats over it (the
// control bar, the music bar, the song name bar, the lyrics bar) pass their key
// events here; each key acts on the viewer as if it had been pressed there.
//  - characters (FormKeyPress): "4" "6" "8" "2" "5" press the music bar's
//    buttons in viewer mode with the background music on; during a slide show
//    "b" "n" "m" choose the transition scaling and "v" toggles "清除前一图片";
//    otherwise "0" or "/" toggle best fit, "\" actual size, "=" or "+" zoom in,
//    "-" zoom out, space next, backspace previous; Enter starts or ends a slide
//    show, Escape exits. Characters are exact: "B" is not "b".
//  - arrows (FormKeyDown, FormKeyUp, virtual keys 37..40) scroll a picture
//    larger than the window both ways, in drawn mode.
class QKeyEvent;
class QChar;

namespace ViewerKeys {

constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;

// The character the original's key press gets for an event (null: none).
QChar character(const QKeyEvent* event);
// The virtual key of an arrow (0 for any other key).
int virtualKey(const QKeyEvent* event);

// A key event of the viewer or of a bar: runs the viewer's key handlers.
// True when the event was one the routine reads.
bool keyPressEvent(QKeyEvent* event);
bool keyReleaseEvent(QKeyEvent* event);

}  // namespace ViewerKeys
