#pragma once
// The panel: a coloured area with an optional centred caption and bevels; a
// container for other widgets (the video surface, the picture browser frame).
#include "platform/control.h"
#include "platform/vcl_font.h"

class Panel : public Control {
  Q_OBJECT
 public:
  enum Bevel { BevelNone = 0, BevelLowered, BevelRaised };
  enum BorderStyle { BorderNone = 0, BorderSingle = 1 };

  Panel(QWidget* parent, const QString& name);

  void setCaption(const QString& caption);
  const QString& caption() const { return caption_; }
  void setColor(int colour);  // colour integer; default clBtnFace
  int color() const { return color_; }
  const VclFont& fontProps() const { return font_; }
  void setFontProps(const VclFont& font);
  void setBevelOuter(Bevel bevel);
  Bevel bevelOuter() const { return outer_; }
  void setBevelInner(Bevel bevel);
  Bevel bevelInner() const { return inner_; }
  void setBevelWidth(int width);
  int bevelWidth() const { return bevelWidth_; }
  void setBorderStyle(BorderStyle style);
  BorderStyle borderStyle() const { return border_; }

  // The area inside border and bevels (where aligned children go).
  QRect clientRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyInset();
  QString caption_;
  int color_;
  VclFont font_;
  Bevel outer_ = BevelRaised;
  Bevel inner_ = BevelNone;
  int bevelWidth_ = 1;
  BorderStyle border_ = BorderNone;
};
