#include "platform/label.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/colours.h"
#include "platform/text_extents.h"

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

QSize Label::measure(const QFont& font, const QString& text, int flags, int wrapWidth) {
  const QFontMetrics fm(font);
  const QRect r = fm.boundingRect(QRect(0, 0, wrapWidth, 100000), flags, text);
  return QSize(r.width(), std::max(r.height(), fm.height()));
}

TextToMeasure Label::measured(const QFont& font, const QString& caption, int width) const {
  // An empty caption measures as one blank, as the original does.
  return {font.toString(), logicalDpiY(), caption.isEmpty() ? QStringLiteral(" ") : caption,
          textFlags(alignment_, wordWrap_), wordWrap_ ? std::max(1, width) : 100000};
}

TextToMeasure Label::textToMeasure(const VclFont& font, const QString& caption, int width) const {
  // The font as setFontProps gives it to the widget: what it leaves unset
  // comes from the font the label has now.
  return measured(font.toQFont().resolve(this->font()), caption, width);
}

QSize Label::textExtent() const {
  const TextToMeasure text = measured(font(), caption_, width());
  if (TextExtents* ahead = TextExtents::current())
    if (const std::optional<QSize> extent = ahead->take(text)) return *extent;
  return measure(font(), text.text, text.flags, text.wrapWidth);
}

void Label::adjustToCaption() {
  if (!autoSize_) return;
  const QSize s = textExtent();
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
    p.setPen(Colours::toQColor(Colours::clBtnHighlight));
    p.drawText(rect().translated(1, 1), flags, caption_);
    p.setPen(Colours::toQColor(Colours::clBtnShadow));
    p.drawText(rect(), flags, caption_);
  }
}
