#include "platform/desktop_bounds.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace DesktopBounds {

QSize size() {
  QRect desktop;
  for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
  return desktop.isEmpty() ? QSize() : desktop.size();
}

QSize fitted(QSize own) {
  const QSize desktop = size();
  if (!desktop.isValid() || own.isEmpty() || (own.width() <= desktop.width() && own.height() <= desktop.height()))
    return own;
  return own.scaled(desktop, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool onAnyScreen(const QRect& frame) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->geometry().intersects(frame)) return true;
  return false;
}

QRect workArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

QRect workAreaScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

}  // namespace DesktopBounds
