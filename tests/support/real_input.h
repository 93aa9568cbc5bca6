#pragma once
// Mouse and window events as a person makes them: through the window system
// layer of Qt (the window's QWindow), so the event reaches whatever widget
// lies under the pointer (a memo's text area, a cover over a panel), presses
// grab the mouse, moves carry the held buttons and a right press asks the
// widget under it for its context menu, exactly as on a desktop. QTest's
// widget overloads skip all of that; tests of wiring use these instead.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace RealInput {

// Shows the widget's window (when hidden) and waits until it is exposed.
inline QWindow* windowOf(QWidget* widget) {
  QWidget* top = widget->window();
  if (!top->isVisible()) top->show();
  QWindow* window = top->windowHandle();
  if (window) (void)QTest::qWaitForWindowExposed(window);
  return window;
}

// A point of the widget (its centre by default) in its window's coordinates.
inline QPoint inWindow(QWidget* widget, QPoint local = QPoint(-1, -1)) {
  if (local == QPoint(-1, -1)) local = widget->rect().center();
  return widget->mapTo(widget->window(), local);
}

// A person's pointer comes onto the point from a neighbouring one (inside the
// widget): Qt drops a move to where its pointer already is, so a test that
// moves onto the very point an earlier test left the pointer at would reach
// no widget.
inline void move(QWidget* widget, QPoint local = QPoint(-1, -1)) {
  QWindow* window = windowOf(widget);
  if (local == QPoint(-1, -1)) local = widget->rect().center();
  const QPoint beside = local + QPoint(local.x() > 0 ? -1 : 1, 0);
  QTest::mouseMove(window, inWindow(widget, beside));
  QTest::mouseMove(window, inWindow(widget, local));
}

inline void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint local = QPoint(-1, -1)) {
  QTest::mousePress(windowOf(widget), button, {}, inWindow(widget, local));
}

inline void release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint local = QPoint(-1, -1)) {
  QTest::mouseRelease(windowOf(widget), button, {}, inWindow(widget, local));
}

// Moves onto the point first, as the pointer of a person does, then clicks.
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint local = QPoint(-1, -1)) {
  move(widget, local);
  QTest::mouseClick(windowOf(widget), button, {}, inWindow(widget, local));
}

// Presses at `from` (widget coordinates), moves in steps to `to` with the
// left button held, releases there. The pointer moves on the screen: a widget
// or a window that follows it keeps the pointer where it grabbed it.
inline void drag(QWidget* widget, QPoint from, QPoint to, int steps = 5) {
  QWindow* window = windowOf(widget);
  const QPoint start = widget->mapToGlobal(from);
  const QPoint end = start + (to - from);
  auto at = [window](QPoint global) { return window->mapFromGlobal(global); };
  QTest::mouseMove(window, at(start));
  QTest::mousePress(window, Qt::LeftButton, {}, at(start));
  for (int i = 1; i <= steps; ++i) QTest::mouseMove(window, at(start + (end - start) * i / steps));
  QTest::mouseRelease(window, Qt::LeftButton, {}, at(end));
}

// The menu a right click opened, or nullptr; closes it.
inline QMenu* takeOpenMenu() {
  QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu) menu->close();
  return menu;
}

// Makes a window the active one, as a click on it on a desktop does, and
// waits for the activation to arrive.
inline bool activate(QWidget* window) {
  windowOf(window);
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

}  // namespace RealInput
