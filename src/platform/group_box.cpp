/*
 * Paints a titled frame in a single paint handler; each setter stores its value and asks for a
 * repaint, and the font is also handed to the widget because painting measures the caption with
 * it.
 */
#include "platform/group_box.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/colours.h"

GroupBox::GroupBox(QWidget* parent, const QString& name)
    : Control(parent, name), captionColor_(Colours::clWindowText), color_(Colours::clBtnFace) {
  setFont(font_.toQFont());
  resize(185, 105);
}

void GroupBox::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void GroupBox::setCaptionColor(int colour) {
  captionColor_ = colour;
  update();
}

void GroupBox::setFlat(bool flat) {
  flat_ = flat;
  update();
}

void GroupBox::setColor(int colour) {
  color_ = colour;
  update();
}

void GroupBox::setFontProps(const VclFont& font) {
  font_ = font;
  setFont(font_.toQFont());
  update();
}

void GroupBox::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.fillRect(rect(), Colours::toQColor(color_));
  const QFontMetrics fm(font());
  const int top = fm.height() / 2;
  // The top edge runs through the middle of the caption's line. Right and bottom give up one pixel
  // because drawRect paints its far edges one pixel past the rectangle.
  const QRect frame = rect().adjusted(0, top, -1, -1);
  if (flat_) {
    g.setPen(Colours::toQColor(Colours::clBtnShadow));
    g.drawRect(frame);
  } else {
    g.setPen(Colours::toQColor(Colours::clBtnShadow));
    g.drawRect(frame.adjusted(0, 0, -1, -1));
    g.setPen(Colours::toQColor(Colours::clBtnHighlight));
    g.drawRect(frame.adjusted(1, 1, 0, 0));
  }
  if (caption_.isEmpty()) return;
  const QRect text(8, 0, fm.horizontalAdvance(caption_) + 2, fm.height());
  // Covers the frame line behind the caption, so it must come after the frame and before the text.
  g.fillRect(text, Colours::toQColor(color_));
  g.setPen(Colours::toQColor(captionColor_));
  g.drawText(text, Qt::AlignCenter, caption_);
}
