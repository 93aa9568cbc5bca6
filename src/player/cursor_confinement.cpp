/*
 * Keeps the pointer inside a screen rectangle and blanks it until release. confine() and
 * hideCursor() set separate flags but share one application-wide event filter, which release()
 * removes while clearing both. The filter pushes a straying pointer back on mouse moves, and calls
 * release() itself once an event shows that the hold is over.
 */
#include "player/cursor_confinement.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {
bool mayMovePointer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
}  // namespace

CursorConfinement& CursorConfinement::instance() {
  static CursorConfinement* confinement = new CursorConfinement();
  return *confinement;
}

void CursorConfinement::confine(const QRect& rect) {
  // clamp() relies on qBound, which needs a minimum not above its maximum; an invalid rectangle
  // would break that, so one pixel takes its place.
  rect_ = rect.isValid() ? rect : QRect(rect.center(), QSize(1, 1));
  active_ = true;
  watch(true);
  if (mayMovePointer()) {
    const QPoint pos = QCursor::pos();
    const QPoint held = clamp(pos);
    if (held != pos) QCursor::setPos(held);
  }
}

void CursorConfinement::hideCursor() {
  // Override cursors stack, so a second push would outlive the single restore in release().
  if (!hidden_) QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  hidden_ = true;
  watch(true);
}

void CursorConfinement::release() {
  active_ = false;
  if (hidden_) QGuiApplication::restoreOverrideCursor();
  hidden_ = false;
  watch(false);
}

QPoint CursorConfinement::clamp(const QPoint& p) const {
  if (!active_) return p;
  // right() and bottom() are the last pixels inside: left 100 with width 50 bounds x to 100..149.
  return QPoint(qBound(rect_.left(), p.x(), rect_.right()), qBound(rect_.top(), p.y(), rect_.bottom()));
}

void CursorConfinement::watch(bool on) {
  if (on == watching_ || !qApp) return;
  watching_ = on;
  if (on)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool CursorConfinement::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      // A move with no button down: the release went elsewhere.
      if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        release();
        break;
      }
      if (active_ && mayMovePointer()) {
        const QPoint pos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const QPoint held = clamp(pos);
        if (held != pos) QCursor::setPos(held);
      }
      break;
    }
    case QEvent::ApplicationDeactivate:
      release();
      break;
    case QEvent::Show: {
      auto* w = qobject_cast<QWidget*>(watched);
      if (w && w->isWindow() && w->isModal()) release();
      break;
    }
    default:
      break;
  }
  // Events are only observed; returning true would keep them from their widgets.
  return false;
}
