#pragma once
// The label (title): caption, font, auto size (fits its caption when the
// caption or font changes), transparent or opaque on its background colour,
// horizontal alignment and vertical layout, word wrap. Emits clicked().
#include "platform/control.h"
#include "platform/vcl_font.h"

class Label : public Control {
  Q_OBJECT
 public:
  enum Alignment { LeftJustify = 0, RightJustify = 1, Center = 2 };
  enum Layout { LayoutTop = 0, LayoutCenter = 1, LayoutBottom = 2 };

  Label(QWidget* parent, const QString& name);

  void setCaption(const QString& caption);
  const QString& caption() const { return caption_; }

  const VclFont& fontProps() const { return font_; }
  void setFontProps(const VclFont& font);

  // Auto size on: the label takes the size of its caption (now and whenever
  // caption or font change); the top-left corner stays.
  void setAutoSize(bool on);
  bool autoSize() const { return autoSize_; }

  void setTransparent(bool on);
  bool transparent() const { return transparent_; }
  // Background colour of an opaque label (colour integer; default clBtnFace).
  void setColor(int colour);
  int color() const { return color_; }

  void setAlignment(Alignment alignment);
  Alignment alignment() const { return alignment_; }
  void setLayout(Layout layout);
  Layout layout() const { return layout_; }
  void setWordWrap(bool on);
  bool wordWrap() const { return wordWrap_; }

  // The size auto size gives for the current caption and font.
  QSize textExtent() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void adjustToCaption();
  QString caption_;
  VclFont font_;
  bool autoSize_ = true;
  bool transparent_ = false;
  int color_;
  Alignment alignment_ = LeftJustify;
  Layout layout_ = LayoutTop;
  bool wordWrap_ = false;
};
