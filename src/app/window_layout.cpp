/*
 * Changes a window's geometry, maximised state or position, and does nothing for a null window.
 */
#include "app/window_layout.h"

#include <QScreen>
#include <QWidget>

#include "platform/desktop_bounds.h"
#include "platform/form.h"

void MaximiseWindow(QWidget* window, const QWidget* on) {
  if (!window) return;
  if (const QScreen* screen = DesktopBounds::screenOf(on ? on : window))
    window->setGeometry(DesktopBounds::workArea(screen));
  // Added to the present state, so other bits such as minimised survive; when no screen is found,
  // only this happens.
  window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void UnmaximiseWindow(QWidget* window) {
  if (!window) return;
  window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
}

void KeepOnScreens(Form* window, QPoint was) {
  if (!window || window->reachesScreen()) return;
  window->move(was);
}
