/*
 * Plays a transition between two images frozen at the control's size when start() runs. The timer
 * only asks for repaints; each painted frame is computed from the elapsed clock, so late ticks
 * drop frames and do not lengthen the transition. While busy_ is set, from_ and to_ hold the ends;
 * afterwards shown_ alone is what paints. finish() and stop() both move to_ into shown_, but only
 * finish(), or the queued call of style 0, emits complete().
 */
#include "media/transition_view.h"

#include <QPainter>

#include "media/transition_styles.h"
#include "platform/error.h"

namespace {
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
constexpr int kFrameMs = 15;

QImage blackFrame(QSize size) {
  // At least 1x1: a QImage of zero width or height is null and a QPainter cannot open on it.
  QImage out(size.expandedTo(QSize(1, 1)), kFormat);
  out.fill(Qt::black);
  return out;
}
}  // namespace

TransitionView::TransitionView(QWidget* parent, const QString& name) : Control(parent, name) {
  // Qt then does not clear the background, so paintEvent() has to fill the area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  frames_.setTimerType(Qt::PreciseTimer);
  frames_.setInterval(kFrameMs);
  connect(&frames_, &QTimer::timeout, this, [this] { tick(); });
}

void TransitionView::setStyle(int style) { style_ = style >= 0 && style < TransitionStyles::kCount ? style : 0; }

void TransitionView::setPicture(const QImage& picture, QSize naturalSize) {
  picture_ = picture;
  natural_ = picture.isNull() ? QSize() : (naturalSize.isValid() && !naturalSize.isEmpty() ? naturalSize : picture.size());
}

void TransitionView::clearPicture() { setPicture(QImage()); }

QImage TransitionView::composed(QSize size) const {
  QImage out = blackFrame(size);
  if (picture_.isNull() || natural_.isEmpty()) return out;
  const QSize shown = stretch_ ? natural_.scaled(size, Qt::KeepAspectRatio) : natural_;
  // An 800x600 picture in a 400x400 control: stretched it becomes 400x300 at (0, 50); unstretched
  // it lies at (-200, -100) and its edges are cut.
  const QRect target(QPoint((size.width() - shown.width()) / 2, (size.height() - shown.height()) / 2), shown);
  QPainter painter(&out);
  const bool scaled = shown != picture_.size();
  const bool smooth = stretch_ ? stretchFine_ : scaled;  // a reduced decode is shown smoothly
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  if (!scaled) {
    painter.drawImage(target.topLeft(), picture_);
  } else {
    // Only the part inside the control is scaled.
    const QRect visible = target.intersected(out.rect());
    if (!visible.isEmpty()) {
      // Maps the visible part back to the pixels held, which may be fewer than natural_ says. With
      // the unstretched picture above held as 400x300, sx and sy are 0.5 and the source is 200x200
      // at (100, 50).
      const double sx = double(picture_.width()) / shown.width(), sy = double(picture_.height()) / shown.height();
      const QRectF source((visible.x() - target.x()) * sx, (visible.y() - target.y()) * sy, visible.width() * sx,
                          visible.height() * sy);
      painter.drawImage(QRectF(visible), picture_, source);
    }
  }
  return out;
}

QImage TransitionView::shownAtSize() const {
  const QSize size = this->size();
  if (shown_.isNull()) return blackFrame(size);
  if (shown_.size() == size) return shown_;
  QImage out = blackFrame(size);
  QPainter painter(&out);
  painter.drawImage((size.width() - shown_.width()) / 2, (size.height() - shown_.height()) / 2, shown_);
  return out;
}

void TransitionView::start() {
  if (busy_) return;
  from_ = shownAtSize();
  to_ = composed(size());
  // Kept apart from style_, so setStyle() during a transition affects only the next one.
  runningStyle_ = style_;
  const quint64 ticket = ++completionTicket_;
  if (runningStyle_ == TransitionStyles::kCustom) {
    // No drawing attached: the new picture at once, the report right after.
    shown_ = to_;
    from_ = to_ = QImage();
    update();
    // Queued, so complete() comes after start() has returned. busy_ stays false here, so a further
    // start() is accepted; it raises the ticket and this report is dropped.
    QTimer::singleShot(0, this, [this, ticket] {
      if (ticket == completionTicket_) guard([this] { emit complete(); });
    });
    return;
  }
  TransitionStyles::prepare(runningStyle_, size());
  busy_ = true;
  clock_.start();
  frames_.start();
  update();
}

void TransitionView::stop() {
  // Raised even when idle: the report of style 0 may still be queued while busy_ is false.
  ++completionTicket_;
  if (!busy_) return;
  frames_.stop();
  busy_ = false;
  shown_ = to_;
  from_ = to_ = QImage();
  update();
}

void TransitionView::clear() {
  shown_ = QImage();
  update();
}

double TransitionView::progress() const {
  if (!busy_) return 1.0;
  return std::min(1.0, clock_.elapsed() / double(kDurationMs));
}

void TransitionView::tick() {
  if (!busy_) {
    frames_.stop();
    return;
  }
  if (clock_.elapsed() >= kDurationMs) {
    finish();
    return;
  }
  update();
}

void TransitionView::finish() {
  frames_.stop();
  // The state is settled before complete() is emitted, so a handler can call start() at once
  // without being ignored as busy.
  busy_ = false;
  shown_ = to_;
  from_ = to_ = QImage();
  update();
  guard([this] { emit complete(); });
}

QImage TransitionView::currentFrame() const {
  if (!busy_) return shownAtSize();
  TransitionStyles::render(runningStyle_, from_, to_, progress(), frame_);
  return frame_;
}

void TransitionView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (busy_) {
    TransitionStyles::render(runningStyle_, from_, to_, progress(), frame_);
    painter.drawImage(0, 0, frame_);
  } else if (shown_.isNull()) {
    painter.fillRect(rect(), Qt::black);
  } else {
    painter.fillRect(rect(), Qt::black);
    painter.drawImage((width() - shown_.width()) / 2, (height() - shown_.height()) / 2, shown_);
  }
}
