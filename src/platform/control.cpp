/*
 * Gives a widget edge alignment in its parent, a hint, a cursor number and mouse signals. The
 * geometry setters and setAlign() end in realign(), which computes the place from the parent's
 * contents rectangle; an event filter on the parent runs it again after a resize. Mouse handlers
 * convert positions to whole pixels and emit their signals inside guard(). A click is pieced
 * together from press and release through leftPressed_.
 */
#include "platform/control.h"

#include <QEvent>

#include <algorithm>

#include <QMouseEvent>

#include "platform/cursors.h"
#include "platform/error.h"
#include "platform/hints.h"

Control::Control(QWidget* parent, const QString& name) : QWidget(parent) {
  setObjectName(name);
  // Without tracking, Qt sends move events only while a button is held, and mouseMove would not
  // fire on plain hovering.
  setMouseTracking(true);
}

// An aligned control keeps its aligned edges whatever geometry is set.
void Control::setLeft(int left) {
  move(left, y());
  realign();
}
void Control::setTop(int top) {
  move(x(), top);
  realign();
}
void Control::setWidth(int width) {
  resize(std::max(0, width), height());
  realign();
}
void Control::setHeight(int height) {
  resize(width(), std::max(0, height));
  realign();
}

void Control::setBounds(int left, int top, int width, int height) {
  setGeometry(left, top, std::max(0, width), std::max(0, height));
  realign();
}

void Control::setCursorNumber(int number) {
  cursorNumber_ = number;
  // unsetCursor() lets the widget show its parent's cursor again, which setting an arrow would not
  // do.
  if (number == Cursors::crDefault)
    unsetCursor();
  else
    setCursor(Cursors::toQCursor(number));
}

void Control::setHintText(const QString& hint) {
  hint_ = hint;
  updateToolTip();
}

void Control::setShowHint(bool show) {
  showHint_ = show;
  updateToolTip();
}

// An empty tooltip shows nothing, while hint_ keeps the text for when hints are turned on again.
void Control::updateToolTip() { setToolTip(showHint_ ? Hints::toolTipFor(hint_) : QString()); }

void Control::setAlign(Align align) {
  align_ = align;
  QWidget* p = parentWidget();
  // filtering_ keeps the filter from being installed twice. It stays installed after a return to
  // Align::None, when eventFilter() ignores the resize.
  if (p && !filtering_ && align != Align::None) {
    p->installEventFilter(this);
    filtering_ = true;
  }
  realign();
}

void Control::realign() {
  QWidget* p = parentWidget();
  if (!p || align_ == Align::None) return;
  const QRect area = p->contentsRect();
  switch (align_) {
    case Align::None: break;
    case Align::Top: setGeometry(area.left(), area.top(), area.width(), height()); break;
    case Align::Bottom:
      // QRect::bottom() is the last row inside, hence the + 1: in a 100-pixel-high area from 0, a
      // control 20 high goes to 99 + 1 - 20 = 80.
      setGeometry(area.left(), area.bottom() + 1 - height(), area.width(), height());
      break;
    case Align::Left: setGeometry(area.left(), area.top(), width(), area.height()); break;
    case Align::Right:
      setGeometry(area.right() + 1 - width(), area.top(), width(), area.height());
      break;
    case Align::Client: setGeometry(area); break;
  }
}

bool Control::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && align_ != Align::None)
    realign();
  // The event is passed on, so the parent still handles its own resize.
  return QWidget::eventFilter(watched, event);
}

void Control::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  heldButtons_ = event->buttons();
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
  guard([&] { emit mouseDown(event->button(), event->modifiers(), p.x(), p.y()); });
}

void Control::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  heldButtons_ = event->buttons();
  guard([&] { emit mouseMove(event->modifiers(), p.x(), p.y()); });
}

void Control::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  heldButtons_ = event->buttons();
  // Qt sends the release here even when the pointer has left the control, so the position is
  // tested too. The result is taken before leftPressed_ is cleared below.
  const bool click = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(p);
  if (event->button() == Qt::LeftButton) leftPressed_ = false;
  const bool first = clickBeforeMouseUp();
  if (click && first) guard([&] { emit clicked(); });
  guard([&] { emit mouseUp(event->button(), event->modifiers(), p.x(), p.y()); });
  if (click && !first) guard([&] { emit clicked(); });
}

// The second press of a double click: OnDblClick, then OnMouseDown; its
// release is no further click.
void Control::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) guard([&] { emit doubleClicked(); });
  guard([&] { emit mouseDown(event->button(), event->modifiers(), p.x(), p.y()); });
}

void Control::enterEvent(QEnterEvent*) {
  guard([&] { emit mouseEnter(); });
}

void Control::leaveEvent(QEvent*) {
  guard([&] { emit mouseLeave(); });
}
