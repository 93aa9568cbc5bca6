/*
 * Keeps a panel's border, bevels, caption and colours, and paints them with QPainter. A setter
 * that changes the frame goes through applyInset(), which turns clientRect() into contents margins
 * and realigns the children; the other setters only repaint.
 */
#include "platform/panel.h"

#include <QPainter>

#include "platform/colours.h"

Panel::Panel(QWidget* parent, const QString& name)
    : Control(parent, name), color_(Colours::clBtnFace) {
  setFont(font_.toQFont());
  resize(185, 41);
  applyInset();
}

// Aligned children fill the area inside the border and bevels.
void Panel::applyInset() {
  const QRect inner = clientRect();
  // QRect::right() is the last column inside, hence the extra 1: at width 185 and inset 1 it is
  // 183, giving a margin of 185 - 1 - 183 = 1.
  setContentsMargins(inner.left(), inner.top(), width() - 1 - inner.right(), height() - 1 - inner.bottom());
  for (Control* child : findChildren<Control*>(Qt::FindDirectChildrenOnly)) child->realign();
  update();
}

void Panel::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void Panel::setColor(int colour) {
  color_ = colour;
  update();
}

void Panel::setFontProps(const VclFont& font) {
  font_ = font;
  setFont(font_.toQFont());
  update();
}

void Panel::setBevelOuter(Bevel bevel) {
  outer_ = bevel;
  applyInset();
}

void Panel::setBevelInner(Bevel bevel) {
  inner_ = bevel;
  applyInset();
}

void Panel::setBevelWidth(int width) {
  // A width of 0 becomes 1, so only BevelNone removes a bevel.
  bevelWidth_ = std::clamp(width, 1, 100);
  applyInset();
}

void Panel::setBorderStyle(BorderStyle style) {
  border_ = style;
  applyInset();
}

QRect Panel::clientRect() const {
  // A single border and two bevels of width 3 inset each side by 1 + 3 + 3 = 7.
  int inset = border_ == BorderSingle ? 1 : 0;
  if (outer_ != BevelNone) inset += bevelWidth_;
  if (inner_ != BevelNone) inset += bevelWidth_;
  return rect().adjusted(inset, inset, -inset, -inset);
}

void Panel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Colours::toQColor(color_));
  const QColor light = Colours::toQColor(Colours::clBtnHighlight);
  const QColor shadow = Colours::toQColor(Colours::clBtnShadow);
  QRect r = rect().adjusted(0, 0, -1, -1);
  if (border_ == BorderSingle) {
    p.setPen(Colours::toQColor(Colours::clWindowFrame));
    p.drawRect(r);
    r.adjust(1, 1, -1, -1);
  }
  // Each ring shrinks the captured r, so the outer bevel must be drawn before the inner one.
  auto bevel = [&](Bevel b) {
    if (b == BevelNone) return;
    for (int i = 0; i < bevelWidth_; ++i) {
      p.setPen(b == BevelRaised ? light : shadow);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(b == BevelRaised ? shadow : light);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
      r.adjust(1, 1, -1, -1);
    }
  };
  bevel(outer_);
  bevel(inner_);
  if (!caption_.isEmpty()) {
    p.setPen(font_.qColor());
    // An ampersand in the caption underlines the next character; a doubled one shows as itself.
    p.drawText(clientRect(), Qt::AlignCenter | Qt::TextShowMnemonic, caption_);
  }
}
