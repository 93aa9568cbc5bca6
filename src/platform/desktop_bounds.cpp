/*
 * Answers questions of placement on a desktop of one or several monitors: its total size, the
 * screen a window belongs to, and the room left beside panels. Screen choice goes by largest
 * overlap, then by shortest distance. The work area comes from Qt on a single monitor, otherwise
 * from what WindowManager reports, with struts as the last resort.
 */
#include "platform/desktop_bounds.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace DesktopBounds {

namespace {

qint64 area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// The distance from a point to a rectangle (0 inside it), squared.
qint64 distance(const QRect& r, QPoint p) {
  // right() is still inside the rectangle, so a point one pixel past it has distance 1.
  const qint64 dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
  const qint64 dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
  return dx * dx + dy * dy;
}

}  // namespace

QSize size() {
  QRect desktop;
  // The union includes gaps between screens: two 1920x1080 screens side by side give 3840x1080.
  for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
  return desktop.isEmpty() ? QSize() : desktop.size();
}

QSize fitted(QSize own) {
  const QSize desktop = size();
  if (!desktop.isValid() || own.isEmpty() || (own.width() <= desktop.width() && own.height() <= desktop.height()))
    return own;
  // On a 1920x1080 desktop, 4000x1000 becomes 1920x480. A very flat size such as 10000x2 would
  // round down to height 0, so each side is kept at 1 or more.
  return own.scaled(desktop, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool onAnyScreen(const QRect& frame) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->geometry().intersects(frame)) return true;
  return false;
}

QScreen* screenOf(const QRect& frame) {
  // An empty frame would overlap nothing, so it counts as at least one pixel.
  const QRect counted(frame.topLeft(), frame.size().expandedTo(QSize(1, 1)));
  QScreen* best = nullptr;
  qint64 most = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const qint64 shared = area(screen->geometry() & counted);
    // On equal overlap the earlier screen in Qt's list wins.
    if (shared > most) {
      most = shared;
      best = screen;
    }
  }
  if (best) return best;
  // -1 marks that no distance is known yet. The result is null only when there are no screens.
  qint64 nearest = -1;
  for (QScreen* screen : QGuiApplication::screens()) {
    const qint64 d = distance(screen->geometry(), counted.center());
    if (nearest < 0 || d < nearest) {
      nearest = d;
      best = screen;
    }
  }
  return best;
}

QScreen* screenOf(const QWidget* window) {
  if (!window) return nullptr;
  // A widget without a native window of its own has no handle; its frame then decides.
  if (const QWindow* handle = window->windowHandle(); handle && handle->screen()) return handle->screen();
  return screenOf(window->frameGeometry());
}

QScreen* workingScreen() {
  if (QGuiApplication::screens().size() > 1) {
    // The pointer's screen goes before the active window's, and the primary screen is the
    // fallback.
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) return screen;
    const QRect active = WindowManager::activeWindowGeometry();
    if (!active.isEmpty()) return screenOf(active);
  }
  return QGuiApplication::primaryScreen();
}

QPoint keptWithin(const QRect& frame, const QRect& area) {
  if (!area.isValid()) return frame.topLeft();
  // The outer max lets the left edge win when the frame is wider than the area. With columns 0 to
  // 1919, a frame 400 wide at 1800 moves to 1520.
  const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
  const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
  return QPoint(x, y);
}

QRect areaLeftBy(const QRect& monitor, const QList<WindowManager::Strut>& struts) {
  using WindowManager::Strut;
  QRect left = monitor;
  for (const Strut& s : struts) {
    const QRect reserved = s.strip & monitor;
    if (reserved.isEmpty()) continue;
    switch (s.edge) {
      // Strips on the same edge do not add up; the one reaching furthest in counts.
      case Strut::Left: left.setLeft(std::max(left.left(), reserved.right() + 1)); break;
      case Strut::Right: left.setRight(std::min(left.right(), reserved.left() - 1)); break;
      case Strut::Top: left.setTop(std::max(left.top(), reserved.bottom() + 1)); break;
      case Strut::Bottom: left.setBottom(std::min(left.bottom(), reserved.top() - 1)); break;
    }
  }
  // Strips that leave no room are disregarded altogether.
  return left.isEmpty() ? monitor : left;
}

QRect workArea(const QScreen* screen) {
  if (!screen) return {};
  const QRect monitor = screen->geometry();
  // One monitor: Qt's area is the window manager's _NET_WORKAREA.
  if (screen->virtualSiblings().size() < 2 || !WindowManager::running()) return screen->availableGeometry();
  // The area the desktop tells for the monitor (the one inside it).
  QRect told;
  // Only areas wholly inside this monitor count, so one spanning several is passed over; the
  // largest wins. The loop variable hides the function area(), hence the qualified name.
  for (const QRect& area : WindowManager::monitorWorkAreas())
    if (monitor.contains(area) && DesktopBounds::area(area) > DesktopBounds::area(told)) told = area;
  if (!told.isEmpty()) return told;
  return areaLeftBy(monitor, WindowManager::struts());
}

}  // namespace DesktopBounds
