/*
 * Shows the focus outline as a transparent child widget laid over the whole window. Both draw
 * functions go through drawOutline, which checks the designer's switch and reuses the window's one
 * overlay, found by object name. For a control, the overlay then installs itself as an event
 * filter and copies the control's geometry whenever it moves or resizes. Hiding the overlay ends
 * the following.
 */
#include "editing/focus_outline.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QRect>
#include <QWidget>

#include "designer/designer_window.h"
#include "platform/colours.h"
#include "platform/memo.h"

namespace {

class OutlineOverlay : public QWidget {
 public:
  explicit OutlineOverlay(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("FocusOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  QRect outline;
  int colour = 0;

  // The control the outline keeps to; none for a plain rectangle.
  void follow(QWidget* control) {
    // The old filter goes first, so that the overlay watches one control at a time. The QPointer
    // turns null by itself if the control is destroyed.
    if (control_) control_->removeEventFilter(this);
    control_ = control;
    if (control_) control_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != control_ || isHidden()) return false;
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
      outline = control_->geometry();
      update();
    }
    // The control itself hidden (a delete), not with its window: the
    // outline would stand round nothing.
    if (event->type() == QEvent::Hide && control_->isHidden()) hide();
    // Only observes: the control still receives each event.
    return false;
  }
  // Removed (not merely hidden with its window): it follows nothing more.
  void hideEvent(QHideEvent*) override {
    if (isHidden()) follow(nullptr);
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(Colours::toQColor(colour), 2));
    const QRect& r = outline;
    // Adds width and height itself because QRect::right() is one less. A rect at (10,20) sized
    // 30x40 reaches x 40 and y 60, not 39 and 59.
    const QPolygon line({r.topLeft(), QPoint(r.left() + r.width(), r.top()),
                         QPoint(r.left() + r.width(), r.top() + r.height()), QPoint(r.left(), r.top() + r.height()),
                         r.topLeft()});
    p.drawPolyline(line);
  }

 private:
  QPointer<QWidget> control_;
};

OutlineOverlay* overlayOf(const QWidget* window) {
  // Only the overlay carries this name.
  QWidget* found =
      window ? window->findChild<QWidget*>(QStringLiteral("FocusOutline"), Qt::FindDirectChildrenOnly) : nullptr;
  return static_cast<OutlineOverlay*>(found);
}

}  // namespace

namespace FocusOutline {

namespace {
OutlineOverlay* drawOutline(QWidget* window, const QRect& rect) {
  if (!window || !Form6 || !Form6->N16 || !Form6->N16->isChecked()) return nullptr;
  window->repaint();
  OutlineOverlay* overlay = overlayOf(window);
  if (!overlay) overlay = new OutlineOverlay(window);
  // Drops the previous control, whose next move would otherwise overwrite a plain rectangle. The
  // control form of draw calls follow again afterwards.
  overlay->follow(nullptr);
  overlay->outline = rect;
  overlay->colour = Form6->Memo1 ? Form6->Memo1->color() : 0;
  overlay->setGeometry(window->rect());
  overlay->show();
  overlay->raise();
  overlay->update();
  return overlay;
}
}  // namespace

void draw(QWidget* window, const QRect& rect) { drawOutline(window, rect); }

void draw(QWidget* window, QWidget* control) {
  if (!control) return;
  // geometry() is relative to the control's parent, so the control has to be a direct child of the
  // window for the outline to fit.
  if (OutlineOverlay* overlay = drawOutline(window, control->geometry())) overlay->follow(control);
}

void hide(QWidget* window) {
  if (OutlineOverlay* overlay = overlayOf(window)) overlay->hide();
}

void raise(QWidget* window) {
  if (OutlineOverlay* overlay = overlayOf(window)) overlay->raise();
}

QRect shown(const QWidget* window) {
  const OutlineOverlay* overlay = overlayOf(window);
  // isHidden() is false while only the window is hidden, so an outline that will reappear with its
  // window still counts.
  return overlay && !overlay->isHidden() ? overlay->outline : QRect();
}

}  // namespace FocusOutline
