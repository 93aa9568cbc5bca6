#pragma once
// The main window's mouse handlers by control (editing/main_window_mouse_handlers.def):
// what each control's mouse signals are connected to.
#include <QString>
#include <Qt>

class TForm3;

namespace MainWindowMouse {

struct Handlers {
  void (TForm3::*press)(Qt::MouseButton, Qt::KeyboardModifiers, int, int);
  void (TForm3::*move)(Qt::KeyboardModifiers, int, int);
  void (TForm3::*release)(Qt::MouseButton, Qt::KeyboardModifiers, int, int);
  void (TForm3::*popup)();  // frames only; nullptr for the others
};

// The handlers of a component ("SpeedButton1", "Image39"); nullptr for a
// control without a row.
const Handlers* handlersOf(const QString& component);

}  // namespace MainWindowMouse
