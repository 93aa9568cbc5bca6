// The main window's mouse handlers by name (the rows of
// main_window_mouse_handlers.def): one-line forwarders to the family routines,
// and the table the wiring looks them up in (control_drag.cpp,
// inplace_mouse.cpp, player/tool_controls.cpp, player/main_window_playback.cpp).
#include "editing/main_window_mouse_handlers.h"

#include <QHash>

#include "links/link_file.h"
#include "platform/controls.h"
#include "player/design_drag.h"
#include "player/main_window.h"

namespace MouseFamily {
namespace {

// The control a handler belongs to, and its number as its row gives it.
struct Row {
  // Each macro-made handler builds a Row for a single call, so the form reference and the control
  // pointer need to last no longer than that call.
  TForm3& form;
  Control* control;
  // ToolButton, Title and ToolPicture pass this number on unchanged; the Sub families subtract an
  // offset from it on press to get an item number.
  int number;
};

// What each family's handlers call, and with which of their arguments.
namespace NavigationButton {
// The form is told the control by its object name, so the control must not be null. The keyboard
// modifiers are dropped here.
void press(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  r.form.EditMouseDown(r.control->objectName(), button, x, y);
}
// A move handler is given no button, so the buttons held down are read from the control at the
// time of the event.
void move(const Row& r, Qt::KeyboardModifiers, int x, int y) {
  r.form.ButtonMouseMove(r.control->objectName(), r.control->heldButtons(), x, y);
}
// SubButton, Decoration, Frame, MainPicture and SubPicture take over this release through using
// declarations, so a change here reaches their controls too.
void release(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  r.form.EditMouseUp(r.control->objectName(), button, x, y);
}
}  // namespace NavigationButton

namespace SubButton {
void press(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  // Row numbers in this family must start at 11: 20 gives item 10, while 10 would give item 0.
  r.form.SubControlMouseDown(LinkKind::Button, r.number - 10, button, shift, x, y);  // SpeedButton11: item 1
}
using NavigationButton::move;
using NavigationButton::release;
}  // namespace SubButton

namespace ToolButton {
// Tool buttons are told apart by the row's number instead of the object name; the control itself
// is needed just for the held buttons in move.
void press(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  r.form.ToolButtonMouseDown(r.number, button, x, y);
}
void move(const Row& r, Qt::KeyboardModifiers, int x, int y) {
  r.form.ToolButtonMouseMove(r.number, r.control->heldButtons(), x, y);
}
void release(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  r.form.ToolButtonMouseUp(r.number, button, x, y);
}
}  // namespace ToolButton

namespace Title {
void press(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  r.form.TitleMouseDown(r.number, button, x, y);
}
void move(const Row& r, Qt::KeyboardModifiers, int x, int y) {
  r.form.TitleMouseMove(r.number, r.control->heldButtons(), x, y);
}
void release(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  r.form.TitleMouseUp(r.number, button, x, y);
}
}  // namespace Title

namespace SubTitle {
void press(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  // Same offset as for the sub-buttons; the link kind is what keeps Label11 apart from
  // SpeedButton11, since both give item 1.
  r.form.SubControlMouseDown(LinkKind::Label, r.number - 10, button, shift, x, y);  // Label11: item 1
}
using Title::move;
using Title::release;
}  // namespace SubTitle

namespace Decoration {
// The button is not passed on, so DecorationMouseDown cannot tell a left press from a right one.
void press(const Row& r, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  r.form.DecorationMouseDown(r.control->objectName(), x, y);
}
void move(const Row& r, Qt::KeyboardModifiers, int x, int y) {
  r.form.DecorationMouseMove(r.control->objectName(), r.control->heldButtons(), x, y);
}
using NavigationButton::release;
}  // namespace Decoration

// The decoration frames: as the decoration pictures, and their popup.
namespace Frame {
using Decoration::move;
using Decoration::press;
using NavigationButton::release;
// Frame is the one family with a popup function; MOUSE_FRAME is the macro that calls it.
void popup(const Row& r) { r.form.ShapeContextPopup(r.number); }
}  // namespace Frame

namespace MainPicture {
// The press goes to DesignDrag with the position alone, so neither the row nor the button plays a
// part.
void press(const Row&, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { DesignDrag::press(x, y); }
// SubPicture shares this move, so the form gets the row's own number, such as 18, and not the item
// number 1 that SubPicture's press works out.
void move(const Row& r, Qt::KeyboardModifiers, int x, int y) {
  r.form.PictureMouseMove(r.number, r.control->heldButtons(), x, y);
}
using NavigationButton::release;
}  // namespace MainPicture

namespace SubPicture {
void press(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  // The offset is 17 here, not 10, because the pictures of this family are numbered from 18.
  r.form.SubControlMouseDown(LinkKind::Picture, r.number - 17, button, shift, x, y);  // Image18: item 1
}
using MainPicture::move;
using NavigationButton::release;
}  // namespace SubPicture

namespace ToolPicture {
void press(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  r.form.ToolPictureMouseDown(r.number, button, x, y);
}
void move(const Row& r, Qt::KeyboardModifiers, int x, int y) {
  r.form.ToolPictureMouseMove(r.number, r.control->heldButtons(), x, y);
}
void release(const Row& r, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  r.form.ToolPictureMouseUp(r.number, button, x, y);
}
}  // namespace ToolPicture

}  // namespace
}  // namespace MouseFamily

// Each row's handlers: its family's functions on its control.
#define MOUSE_ROW(family, c, n, pressHandler, moveHandler, releaseHandler)                          \
  void TForm3::pressHandler(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {   \
    MouseFamily::family::press({*this, c, n}, button, shift, x, y);                              \
  }                                                                                              \
  void TForm3::moveHandler(Qt::KeyboardModifiers shift, int x, int y) {                          \
    MouseFamily::family::move({*this, c, n}, shift, x, y);                                       \
  }                                                                                              \
  void TForm3::releaseHandler(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) { \
    MouseFamily::family::release({*this, c, n}, button, shift, x, y);                            \
  }
// Builds on MOUSE_ROW with the family fixed to Frame, so both macros must be defined while the
// rows are expanded. The popup handler is the extra member function that plain rows do not get.
#define MOUSE_FRAME(c, n, pressHandler, moveHandler, releaseHandler, popupHandler) \
  MOUSE_ROW(Frame, c, n, pressHandler, moveHandler, releaseHandler)                  \
  void TForm3::popupHandler() { MouseFamily::Frame::popup({*this, c, n}); }
#include "editing/main_window_mouse_handlers.def"
#undef MOUSE_ROW
#undef MOUSE_FRAME

namespace MainWindowMouse {

// The same rows are expanded a second time with other macro bodies, now giving table entries
// instead of function definitions. A new row therefore gets its handlers and its lookup entry
// together, but TForm3 must declare the handlers it names.
const Handlers* handlersOf(const QString& component) {
  // Filled on the first call and const afterwards, so pointers to its entries stay valid for later
  // use by the callers.
  static const QHash<QString, Handlers> kHandlers = {
#define MOUSE_ROW(family, c, n, press, move, release) \
  {QStringLiteral(#c), {&TForm3::press, &TForm3::move, &TForm3::release, nullptr}},
#define MOUSE_FRAME(c, n, press, move, release, popup) \
  {QStringLiteral(#c), {&TForm3::press, &TForm3::move, &TForm3::release, &TForm3::popup}},
#include "editing/main_window_mouse_handlers.def"
#undef MOUSE_ROW
#undef MOUSE_FRAME
  };
  const auto it = kHandlers.constFind(component);
  // Points into the static table, so the caller must not delete it. The name has to match the
  // row's control exactly, including case.
  return it == kHandlers.constEnd() ? nullptr : &*it;
}

}  // namespace MainWindowMouse
