#pragma once
// The shape (frame): six shape types, pen colour, width and one of 16 pen
// modes (raster operations against what is already drawn beneath: the parent
// and the controls under it), brush colour and one of 8 brush styles. The pen
// mode applies to outline and fill alike. Numbers as the album stores them.
#include "platform/control.h"

class Shape : public Control {
  Q_OBJECT
 public:
  // ShapeTypeTable (values 0..5)
  enum ShapeType { Circle = 0, Ellipse, Rectangle, RoundRect, RoundSquare, Square };
  // PenModeTable (values 0..15)
  enum PenMode {
    PmBlack = 0, PmCopy, PmMask, PmMaskNotPen, PmMaskPenNot, PmMerge, PmMergeNotPen,
    PmMergePenNot, PmNop, PmNot, PmNotCopy, PmNotMask, PmNotMerge, PmNotXor, PmWhite, PmXor
  };
  // BrushStyleTable (values 0..7)
  enum BrushStyle { BDiagonal = 0, Clear, Cross, DiagCross, FDiagonal, Horizontal, Solid, Vertical };

  Shape(QWidget* parent, const QString& name);

  // Table numbers; a number outside its table leaves the property.
  void setShapeType(int value);
  ShapeType shapeType() const { return shape_; }
  void setPenMode(int value);
  PenMode penMode() const { return penMode_; }
  void setBrushStyle(int value);
  BrushStyle brushStyle() const { return brushStyle_; }

  void setPenWidth(int width);  // 0 draws a one-pixel line
  int penWidth() const { return penWidth_; }
  void setPenColor(int colour);  // colour integer
  int penColor() const { return penColor_; }
  void setBrushColor(int colour);
  int brushColor() const { return brushColor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ShapeType shape_ = Rectangle;
  PenMode penMode_ = PmCopy;
  BrushStyle brushStyle_ = Solid;
  int penWidth_ = 1;
  int penColor_ = 0;           // clBlack
  int brushColor_ = 0xFFFFFF;  // clWhite

  // The pixels the outline and the brush cover within `area` (widget
  // coordinates; the hatch aligned to the window, at `origin` in it), kept
  // until the geometry, the style or the area changes.
  void updateRegions(const QRect& area, QPoint origin) const;
  mutable QRegion outlineRegion_, fillRegion_;
  mutable QString regionKey_;
};
