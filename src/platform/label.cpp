/*
 * Draws a text label that can size itself to its caption. Setters store their value first, and
 * those that affect measurement (caption, font, wrapping, auto-size) then go through
 * adjustToCaption(), which measures with textExtent() and moves the widget. Measuring and painting
 * take their flags from one helper, so wrapping and mnemonics are treated alike in both.
 */
#include "platform/label.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/colours.h"

namespace {
int textFlags(Label::Alignment alignment, bool wordWrap) {
  int flags = Qt::TextShowMnemonic | Qt::TextExpandTabs;
  if (wordWrap) flags |= Qt::TextWordWrap;
  switch (alignment) {
    case Label::LeftJustify: flags |= Qt::AlignLeft; break;
    case Label::RightJustify: flags |= Qt::AlignRight; break;
    case Label::Center: flags |= Qt::AlignHCenter; break;
  }
  return flags;
}
}  // namespace

Label::Label(QWidget* parent, const QString& name)
    : Control(parent, name), color_(Colours::clBtnFace) {
  setFont(font_.toQFont());
  resize(65, 13);
}

void Label::setCaption(const QString& caption) {
  caption_ = caption;
  adjustToCaption();
  update();
}

void Label::setFontProps(const VclFont& font) {
  font_ = font;
  // Must precede adjustToCaption(), because textExtent() measures with the widget's font(), not
  // font_.
  setFont(font_.toQFont());
  adjustToCaption();
  update();
}

void Label::setAutoSize(bool on) {
  autoSize_ = on;
  adjustToCaption();
}

void Label::setTransparent(bool on) {
  transparent_ = on;
  update();
}

void Label::setColor(int colour) {
  color_ = colour;
  update();
}

void Label::setAlignment(Alignment alignment) {
  alignment_ = alignment;
  update();
}

void Label::setLayout(Layout layout) {
  layout_ = layout;
  update();
}

void Label::setWordWrap(bool on) {
  wordWrap_ = on;
  adjustToCaption();
  update();
}

QSize Label::textExtent() const {
  const QFontMetrics fm(font());
  // An empty caption measures as one blank, as the original does.
  const QString text = caption_.isEmpty() ? QStringLiteral(" ") : caption_;
  // Wrapping uses the current width, at least 1; otherwise 100000 leaves the line effectively
  // unbounded.
  const int wrapWidth = wordWrap_ ? std::max(1, width()) : 100000;
  const QRect r = fm.boundingRect(QRect(0, 0, wrapWidth, 100000), textFlags(alignment_, wordWrap_), text);
  return QSize(r.width(), std::max(r.height(), fm.height()));
}

void Label::adjustToCaption() {
  if (!autoSize_) return;
  const QSize s = textExtent();
  // Wrapped text keeps its width and changes only in height, so the left edge stays put too.
  const int w = wordWrap_ ? width() : s.width();
  // Right-justified text keeps its right edge.
  const int left = alignment_ == RightJustify ? x() + width() - w : x();
  setGeometry(left, y(), w, s.height());
  realign();
}

void Label::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!transparent_) p.fillRect(rect(), Colours::toQColor(color_));
  int flags = textFlags(alignment_, wordWrap_);
  switch (layout_) {
    case LayoutTop: flags |= Qt::AlignTop; break;
    case LayoutCenter: flags |= Qt::AlignVCenter; break;
    case LayoutBottom: flags |= Qt::AlignBottom; break;
  }
  p.setFont(font());
  if (isEnabled()) {
    p.setPen(font_.qColor());
    p.drawText(rect(), flags, caption_);
  } else {
    // Disabled text is drawn twice: the highlight copy, one pixel right and down, goes first so
    // the shadow copy lies on top and looks etched.
    p.setPen(Colours::toQColor(Colours::clBtnHighlight));
    p.drawText(rect().translated(1, 1), flags, caption_);
    p.setPen(Colours::toQColor(Colours::clBtnShadow));
    p.drawText(rect(), flags, caption_);
  }
}
