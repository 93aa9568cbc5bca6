#include "app/window_layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/form.h"

void MaximiseWindow(QWidget* window) {
  if (!window) return;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->setGeometry(screen->availableGeometry());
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
