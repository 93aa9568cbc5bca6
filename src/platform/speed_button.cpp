#include "platform/speed_button.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <deque>

#include "platform/colours.h"
#include "platform/error.h"
#include "platform/file_access.h"
#include "platform/pictures.h"
#include "platform/services.h"

namespace {
struct Layout {
  QRect glyph;
  QRect caption;
};

// Glyph and caption centred together as a group, the glyph on the side the
// layout names, `spacing` pixels between them (none when one is missing).
Layout layoutFor(const QRect& area, QSize glyph, QSize text, SpeedButton::GlyphLayout layout) {
  const bool hasGlyph = !glyph.isEmpty();
  const bool hasText = !text.isEmpty();
  const int spacing = hasGlyph && hasText ? SpeedButton::kSpacing : 0;
  if (!hasGlyph) glyph = QSize(0, 0);
  if (!hasText) text = QSize(0, 0);
  const int w = area.width(), h = area.height();
  QPoint g, t;
  if (layout == SpeedButton::GlyphLeft || layout == SpeedButton::GlyphRight) {
    const int total = glyph.width() + spacing + text.width();
    const int margin = (w - total + 1) / 2;
    g.setY((h - glyph.height() + 1) / 2);
    t.setY((h - text.height() + 1) / 2);
    if (layout == SpeedButton::GlyphLeft) {
      g.setX(margin);
      t.setX(g.x() + glyph.width() + spacing);
    } else {
      g.setX(w - margin - glyph.width());
      t.setX(g.x() - spacing - text.width());
    }
  } else {
    const int total = glyph.height() + spacing + text.height();
    const int margin = (h - total + 1) / 2;
    g.setX((w - glyph.width() + 1) / 2);
    t.setX((w - text.width() + 1) / 2);
    if (layout == SpeedButton::GlyphTop) {
      g.setY(margin);
      t.setY(g.y() + glyph.height() + spacing);
    } else {
      g.setY(h - margin - glyph.height());
      t.setY(g.y() - spacing - text.height());
    }
  }
  return {QRect(area.topLeft() + g, glyph), QRect(area.topLeft() + t, text)};
}

QImage disabledGlyph(const QImage& glyph) {
  QImage g = glyph.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < g.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(g.scanLine(y));
    for (int x = 0; x < g.width(); ++x) {
      const int grey = qGray(line[x]);
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
    }
  }
  return g;
}
}  // namespace

SpeedButton::SpeedButton(QWidget* parent, const QString& name) : Control(parent, name) {
  resize(23, 22);
  setFont(font_.toQFont());
}

void SpeedButton::setCaption(const QString& caption) {
  caption_ = caption;
  captionSize_.reset();
  update();
}

void SpeedButton::setFontProps(const VclFont& font) {
  font_ = font;
  setFont(font_.toQFont());
  update();
}

namespace {
// The glyph of a bitmap: the buttons of a run of loads that name one file get
// the same decoded bitmap, whose glyph is made once. The last few small ones
// are kept (GUI thread).
QImage glyphOf(const QImage& bitmap) {
  struct Made {
    QImage bitmap, glyph;
  };
  static std::deque<Made> made;
  constexpr size_t kKept = 16;
  constexpr qsizetype kKeptBytes = 64 << 10;  // a bitmap kept at most this large
  if (bitmap.isNull()) return bitmap;
  for (const Made& m : made)
    if (m.bitmap.cacheKey() == bitmap.cacheKey()) return m.glyph;
  QImage glyph = withLowerLeftTransparent(bitmap);
  if (bitmap.sizeInBytes() <= kKeptBytes) {
    if (made.size() == kKept) made.pop_back();
    made.push_front({bitmap, glyph});
  }
  return glyph;
}
}  // namespace

void SpeedButton::setGlyphFromFile(const QString& path) {
  const quint64 load = ++glyphLoads_;
  const std::optional<BitmapOutcome> now = FileAccess::service().loadBitmap(
      path, this, [this, load] { return load == glyphLoads_; },
      [this, load](const BitmapOutcome& outcome) {
        if (load != glyphLoads_) return;  // another glyph since, or dropped
        guard([&] {
          try {
            setGlyph(outcome());
          } catch (const Error& e) {
            // Late: it stops nothing; not said once its page went.
            if (load != quietGlyphLoad_) Services::messages().showErrorAside(e.message());
          }
        });
      });
  if (now) setGlyph((*now)());
}

void SpeedButton::setGlyph(const QImage& bitmap) {
  ++glyphLoads_;
  glyph_ = glyphOf(bitmap);
  update();
}

void SpeedButton::clearGlyph() {
  ++glyphLoads_;
  glyph_ = QImage();
  update();
}

void SpeedButton::setLayout(int ltems) {
  if (ltems < GlyphBottom || ltems > GlyphTop) return;
  layout_ = GlyphLayout(ltems);
  update();
}

void SpeedButton::setFlat(bool flat) {
  flat_ = flat;
  update();
}

void SpeedButton::setDown(bool down) {
  down_ = down;
  update();
}

QSize SpeedButton::captionSize() const {
  // Measured once for each caption and font: a paint needs it twice.
  if (!captionSize_) captionSize_ = caption_.isEmpty() ? QSize() : QFontMetrics(font()).size(Qt::TextShowMnemonic, caption_);
  return *captionSize_;
}

QRect SpeedButton::glyphRect() const { return layoutFor(rect(), glyph_.size(), captionSize(), layout_).glyph; }

QRect SpeedButton::captionRect() const { return layoutFor(rect(), glyph_.size(), captionSize(), layout_).caption; }

void SpeedButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const bool sunken = down_ || (leftPressed() && hover_);
  const QRect r = rect();
  const QColor face = Colours::toQColor(Colours::clBtnFace);
  const QColor light = Colours::toQColor(Colours::clBtnHighlight);
  const QColor shadow = Colours::toQColor(Colours::clBtnShadow);
  const QColor dark = Colours::toQColor(Colours::cl3DDkShadow);
  if (!flat_) {
    p.fillRect(r, face);
    // Two-pixel 3-D edge, raised or sunken.
    const QColor tl1 = sunken ? dark : light, br1 = sunken ? light : dark;
    const QColor tl2 = sunken ? shadow : face, br2 = sunken ? face : shadow;
    p.setPen(tl1);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(br1);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QRect i = r.adjusted(1, 1, -1, -1);
    p.setPen(tl2);
    p.drawLine(i.topLeft(), i.topRight());
    p.drawLine(i.topLeft(), i.bottomLeft());
    p.setPen(br2);
    p.drawLine(i.bottomLeft(), i.bottomRight());
    p.drawLine(i.topRight(), i.bottomRight());
  } else if (isEnabled() && (hover_ || sunken)) {
    // A flat button shows a thin edge while the mouse is over it or it is down.
    p.setPen(sunken ? shadow : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(sunken ? light : shadow);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  }
  const QPoint offset = sunken ? QPoint(1, 1) : QPoint(0, 0);
  const auto [g0, t0] = layoutFor(rect(), glyph_.size(), captionSize(), layout_);
  const QRect g = g0.translated(offset), t = t0.translated(offset);
  if (!glyph_.isNull()) p.drawImage(g.topLeft(), isEnabled() ? glyph_ : disabledGlyph(glyph_));
  if (!caption_.isEmpty()) {
    p.setFont(font());
    if (isEnabled()) {
      p.setPen(font_.qColor());
      p.drawText(t, Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
    } else {
      p.setPen(light);
      p.drawText(t.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
      p.setPen(shadow);
      p.drawText(t, Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
    }
  }
}

void SpeedButton::mousePressEvent(QMouseEvent* event) {
  Control::mousePressEvent(event);
  update();
}

void SpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  Control::mouseReleaseEvent(event);
  update();
}

void SpeedButton::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  Control::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  Control::leaveEvent(event);
}

// Hidden with its window too (a minimised album): the pointer that was over
// it has gone, whether or not a leave is reported, so no edge stays drawn.
void SpeedButton::hideEvent(QHideEvent* event) {
  hover_ = false;
  Control::hideEvent(event);
}

void SpeedButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) update();
  if (event->type() == QEvent::FontChange) captionSize_.reset();
  Control::changeEvent(event);
}
