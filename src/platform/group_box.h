#pragma once
// The group box: a caption over a frame round its child controls, flat (one
// line) or sunken, with the caption in its own colour. Children are placed in
// the box's client pixels; the box has the mouse events of every control.
#include "platform/control.h"
#include "platform/vcl_font.h"

class GroupBox : public Control {
  Q_OBJECT
 public:
  GroupBox(QWidget* parent, const QString& name);

  void setCaption(const QString& caption);
  const QString& caption() const { return caption_; }
  // The caption's colour (colour integer; default window text).
  void setCaptionColor(int colour);
  int captionColor() const { return captionColor_; }
  void setFlat(bool flat);
  bool flat() const { return flat_; }
  void setColor(int colour);  // background; default clBtnFace
  int color() const { return color_; }
  const VclFont& fontProps() const { return font_; }
  void setFontProps(const VclFont& font);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  int captionColor_;
  int color_;
  bool flat_ = false;
  VclFont font_;
};
