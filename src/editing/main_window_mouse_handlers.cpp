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

// What each family's handlers call: press, move, release.
#define PRESS_NavigationButton(c, n) EditMouseDown(QStringLiteral(#c), button, x, y)
#define MOVE_NavigationButton(c, n) ButtonMouseMove(QStringLiteral(#c), c->heldButtons(), x, y)
#define RELEASE_NavigationButton(c, n) EditMouseUp(QStringLiteral(#c), button, x, y)
#define MOVE_SubButton MOVE_NavigationButton
#define RELEASE_SubButton RELEASE_NavigationButton
#define PRESS_ToolButton(c, n) ToolButtonMouseDown(n, button, x, y)
#define MOVE_ToolButton(c, n) ToolButtonMouseMove(n, c->heldButtons(), x, y)
#define RELEASE_ToolButton(c, n) ToolButtonMouseUp(n, button, x, y)
#define PRESS_Title(c, n) TitleMouseDown(n, button, x, y)
#define MOVE_Title(c, n) TitleMouseMove(n, c->heldButtons(), x, y)
#define RELEASE_Title(c, n) TitleMouseUp(n, button, x, y)
#define MOVE_SubTitle MOVE_Title
#define RELEASE_SubTitle RELEASE_Title
#define PRESS_Decoration(c, n) DecorationMouseDown(QStringLiteral(#c), x, y)
#define MOVE_Decoration(c, n) DecorationMouseMove(QStringLiteral(#c), c->heldButtons(), x, y)
#define RELEASE_Decoration RELEASE_NavigationButton
#define PRESS_Frame PRESS_Decoration
#define MOVE_Frame MOVE_Decoration
#define RELEASE_Frame RELEASE_NavigationButton
#define PRESS_MainPicture(c, n) DesignDrag::press(x, y)
#define MOVE_MainPicture(c, n) PictureMouseMove(n, c->heldButtons(), x, y)
#define RELEASE_MainPicture RELEASE_NavigationButton
#define MOVE_SubPicture MOVE_MainPicture
#define RELEASE_SubPicture RELEASE_NavigationButton
#define PRESS_ToolPicture(c, n) ToolPictureMouseDown(n, button, x, y)
#define MOVE_ToolPicture(c, n) ToolPictureMouseMove(n, c->heldButtons(), x, y)
#define RELEASE_ToolPicture(c, n) ToolPictureMouseUp(n, button, x, y)

#define MOUSE_SUB_ROW(family, c, n, press, move, release)                                         \
  void TForm3::move(Qt::KeyboardModifiers, int x, int y) { MOVE_##family(c, n); }                 \
  void TForm3::release(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { \
    RELEASE_##family(c, n);                                                                       \
  }
#define MOUSE_ROW(family, c, n, press, move, release)                                                   \
  void TForm3::press(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { \
    (void)button;                                                                    \
    PRESS_##family(c, n);                                                            \
  }                                                                                  \
  MOUSE_SUB_ROW(family, c, n, press, move, release)
#define MOUSE_FRAME(c, n, press, move, release, popup) \
  MOUSE_ROW(Frame, c, n, press, move, release)          \
  void TForm3::popup() { ShapeContextPopup(n); }
#include "editing/main_window_mouse_handlers.def"
#undef MOUSE_ROW
#undef MOUSE_SUB_ROW
#undef MOUSE_FRAME

namespace MainWindowMouse {

const Handlers* handlersOf(const QString& component) {
  static const QHash<QString, Handlers> kHandlers = {
#define MOUSE_ROW(family, c, n, press, move, release) \
  {QStringLiteral(#c), {&TForm3::press, &TForm3::move, &TForm3::release, nullptr}},
#define MOUSE_SUB_ROW MOUSE_ROW
#define MOUSE_FRAME(c, n, press, move, release, popup) \
  {QStringLiteral(#c), {&TForm3::press, &TForm3::move, &TForm3::release, &TForm3::popup}},
#include "editing/main_window_mouse_handlers.def"
#undef MOUSE_ROW
#undef MOUSE_SUB_ROW
#undef MOUSE_FRAME
  };
  const auto it = kHandlers.constFind(component);
  return it == kHandlers.constEnd() ? nullptr : &*it;
}

}  // namespace MainWindowMouse
