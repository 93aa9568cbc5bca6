/*
 * Moves the following windows step by step with the pointer: press stores a screen point, and each
 * follow shifts the chosen windows by the distance from the stored point, which it then replaces.
 */
#include "player/window_drag.h"

#include <QWidget>

#include "platform/form.h"
#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace WindowDrag {

namespace {
QPoint last;
}

void press(const QPoint& global) { last = global; }

void follow(const QPoint& global, const Followers& windows) {
  const QPoint delta = global - last;
  // Stored before the moves, so each distance counts once: x going 100, 105, 107 gives steps of 5
  // and 2.
  last = global;
  if (delta.isNull()) return;
  const std::pair<bool, Form*> moves[] = {
      {windows.main, Form3}, {windows.rim, Form29}, {windows.about, Form14}, {windows.settings, Form15}};
  for (const auto& [moves_, window] : moves) {
    if (!moves_ || !window) continue;
    window->SetLeft(window->Left() + delta.x());
    window->SetTop(window->Top() + delta.y());
  }
}

QPoint globalOf(const QWidget* control, int x, int y) {
  return control ? control->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
}

}  // namespace WindowDrag
