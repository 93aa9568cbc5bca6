#include "platform/shape.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/colours.h"

namespace {
// The 8 x 8 hatch patterns of the brush styles: true where the hatch draws.
bool hatchAt(Shape::BrushStyle style, int x, int y) {
  const int px = x & 7, py = y & 7;
  switch (style) {
    case Shape::Horizontal: return py == 7;
    case Shape::Vertical: return px == 7;
    case Shape::Cross: return px == 7 || py == 7;
    case Shape::FDiagonal: return px == py;            // "\" lines
    case Shape::BDiagonal: return px == 7 - py;        // "/" lines
    case Shape::DiagCross: return px == py || px == 7 - py;
    case Shape::Solid: return true;
    case Shape::Clear: return false;
  }
  return false;
}

// Covered pixels of a path, drawn without smoothing.
QImage coverage(QSize size, const QPainterPath& path, const QPen& pen, bool fill) {
  QImage mask(size, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(pen);
  p.setBrush(fill ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
  p.drawPath(path);
  return mask;
}

// The covered (not transparent) pixels of a mask.
QRegion regionOf(const QImage& mask) { return QRegion(QBitmap::fromImage(mask.createAlphaMask(Qt::ThresholdAlphaDither))); }

// How a pen mode is drawn: a composition mode and the colour given to it.
struct PenDraw {
  bool draw;
  QPainter::CompositionMode mode;
  bool fixed;  // true: `colour` below, false: the pen or brush colour
  QRgb colour;
};

PenDraw penDraw(Shape::PenMode mode) {
  using C = QPainter::CompositionMode;
  switch (mode) {
    case Shape::PmBlack: return {true, C::CompositionMode_Source, true, 0xFF000000u};
    case Shape::PmWhite: return {true, C::CompositionMode_Source, true, 0xFFFFFFFFu};
    case Shape::PmCopy: return {true, C::CompositionMode_Source, false, 0};
    case Shape::PmNop: return {false, C::CompositionMode_Source, false, 0};
    case Shape::PmMask: return {true, C::RasterOp_SourceAndDestination, false, 0};
    case Shape::PmMaskNotPen: return {true, C::RasterOp_NotSourceAndDestination, false, 0};
    case Shape::PmMaskPenNot: return {true, C::RasterOp_SourceAndNotDestination, false, 0};
    case Shape::PmMerge: return {true, C::RasterOp_SourceOrDestination, false, 0};
    case Shape::PmMergeNotPen: return {true, C::RasterOp_NotSourceOrDestination, false, 0};
    case Shape::PmMergePenNot: return {true, C::RasterOp_SourceOrNotDestination, false, 0};
    case Shape::PmNot: return {true, C::RasterOp_NotDestination, false, 0};
    case Shape::PmNotCopy: return {true, C::RasterOp_NotSource, false, 0};
    case Shape::PmNotMask: return {true, C::RasterOp_NotSourceOrNotDestination, false, 0};
    case Shape::PmNotMerge: return {true, C::RasterOp_NotSourceAndNotDestination, false, 0};
    case Shape::PmNotXor: return {true, C::RasterOp_NotSourceXorDestination, false, 0};
    case Shape::PmXor: return {true, C::RasterOp_SourceXorDestination, false, 0};
  }
  return {false, C::CompositionMode_Source, false, 0};
}
}  // namespace

Shape::Shape(QWidget* parent, const QString& name) : Control(parent, name) { resize(65, 65); }

void Shape::setShapeType(int value) {
  if (value < Circle || value > Square) return;
  shape_ = ShapeType(value);
  update();
}

void Shape::setPenMode(int value) {
  if (value < PmBlack || value > PmXor) return;
  penMode_ = PenMode(value);
  update();
}

void Shape::setBrushStyle(int value) {
  if (value < BDiagonal || value > Vertical) return;
  brushStyle_ = BrushStyle(value);
  update();
}

void Shape::setPenWidth(int width) {
  penWidth_ = std::clamp(width, 0, 10000);
  update();
}

void Shape::setPenColor(int colour) {
  penColor_ = colour;
  update();
}

void Shape::setBrushColor(int colour) {
  brushColor_ = colour;
  update();
}

void Shape::updateRegions(const QRect& area, QPoint origin) const {
  const QString key = QStringLiteral("%1x%2 %3 %4 %5 %6,%7 %8x%9 %10,%11")
                          .arg(width())
                          .arg(height())
                          .arg(int(shape_))
                          .arg(penWidth_)
                          .arg(int(brushStyle_))
                          .arg(area.x())
                          .arg(area.y())
                          .arg(area.width())
                          .arg(area.height())
                          .arg(origin.x() & 7)
                          .arg(origin.y() & 7);
  if (key == regionKey_) return;
  regionKey_ = key;
  outlineRegion_ = QRegion();
  fillRegion_ = QRegion();

  // Outline box as the original computes it: inset by half the pen width,
  // squares and circles centred on the shorter side.
  int x = penWidth_ / 2, y = x;
  int w = width() - penWidth_ + 1, h = height() - penWidth_ + 1;
  if (penWidth_ == 0) {
    --w;
    --h;
  }
  const int s = std::min(w, h);
  if (shape_ == Square || shape_ == RoundSquare || shape_ == Circle) {
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = s;
    h = s;
  }
  if (w <= 0 || h <= 0 || area.isEmpty()) return;
  // The covered pixels of `area` only: a shape can be far larger than any window.
  const QRectF box(x + 0.5 - area.x(), y + 0.5 - area.y(), w - 1, h - 1);
  QPainterPath path;
  switch (shape_) {
    case Rectangle:
    case Square: path.addRect(box); break;
    case RoundRect:
    case RoundSquare: path.addRoundedRect(box, s / 8.0, s / 8.0); break;
    case Circle:
    case Ellipse: path.addEllipse(box); break;
  }
  QPen pen(Qt::black);
  pen.setWidth(std::max(1, penWidth_));
  pen.setJoinStyle(Qt::MiterJoin);
  const QImage outline = coverage(area.size(), path, pen, false);
  outlineRegion_ = regionOf(outline).translated(area.topLeft());
  if (brushStyle_ == Clear) return;
  // The brush: inside the outline, where the hatch (aligned to the window) draws.
  QImage inside = coverage(area.size(), path, QPen(Qt::NoPen), true);
  for (int row = 0; row < inside.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(inside.scanLine(row));
    const auto* edge = reinterpret_cast<const QRgb*>(outline.constScanLine(row));
    for (int col = 0; col < inside.width(); ++col)
      if (qAlpha(edge[col]) || !hatchAt(brushStyle_, col + area.x() + origin.x(), row + area.y() + origin.y()))
        line[col] = 0;
  }
  fillRegion_ = regionOf(inside).translated(area.topLeft());
}

void Shape::paintEvent(QPaintEvent* event) {
  const PenDraw how = penDraw(penMode_);
  if (!how.draw || width() <= 0 || height() <= 0) return;
  const QRect dirty = event->rect() & rect();
  if (dirty.isEmpty()) return;
  // The part of the shape its window can show, so that the regions outlive
  // the repaints of parts of it.
  const QWidget* top = window();
  const QPoint origin = mapTo(top, QPoint(0, 0));  // hatch aligned to the window
  QRect area = rect() & QRect(-origin, top->size());
  if (!area.contains(dirty)) area = dirty;
  updateRegions(area, origin);

  QPainter p(this);
  p.setCompositionMode(how.mode);
  const QColor brushColour = how.fixed ? QColor::fromRgb(how.colour) : Colours::toQColor(brushColor_);
  const QColor penColour = how.fixed ? QColor::fromRgb(how.colour) : Colours::toQColor(penColor_);
  // Each covered pixel is drawn once.
  for (const auto& [region, colour] : {std::pair{&fillRegion_, brushColour}, std::pair{&outlineRegion_, penColour}}) {
    const QRegion part = *region & dirty;
    if (part.isEmpty()) continue;
    p.setClipRegion(part);
    p.fillRect(part.boundingRect(), colour);
  }
}
