/*
 * Holds the row tables of the frame lists and applies frame sections to their shapes.
 * ApplyShapeSection decides on visibility and calls ApplyShapeKeys for the rest; a nonzero
 * decoration number selects the extra geometry and alignment steps and the display rule. The
 * stored numbers are rows, so reordering a table changes what existing files mean.
 */
#include "project/shape_sections.h"

#include "platform/shape.h"
#include "project/display_rules.h"
#include "project/project_keys.h"
#include "project/value_limits.h"

namespace ShapeKeys {

const QStringList& shapeItems() {
  static const QStringList items{"Circle", "Ellipse", "Rectangle", "RoundRect", "RoundSquare", "Square"};
  return items;
}

const QStringList& modeItems() {
  static const QStringList items{"Black",   "Copy",       "Mask",     "MaskNotPen",
                                 "MaskPenNot", "Merge",   "MergeNotPen", "MergePenNot",
                                 "Nop",     "Not",        "NotCopy",  "NotMask",
                                 "NotMerge", "NotXor",    "White",    "Xor"};
  return items;
}

const QStringList& styleItems() {
  static const QStringList items{"BDiagonal", "Clear",      "Cross", "Diagcross",
                                 "FDiagonal", "Horizontal", "Solid", "Vertical"};
  return items;
}

const QStringList& alignItems() {
  static const QStringList items{"Bottom", "Left", "None", "Right", "Top"};
  return items;
}

namespace {
// Must keep the row order of alignItems, since alignOf and rowOfAlign use the index as the row: 0
// is Bottom, 4 is Top.
const Align kAligns[] = {Align::Bottom, Align::Left, Align::None, Align::Right, Align::Top};
}

bool alignOf(int value, Align& align) {
  // The bounds here and in rowOfAlign are written out for five rows and have to grow with kAligns.
  if (value < 0 || value > 4) return false;
  align = kAligns[value];
  return true;
}

int rowOfAlign(Align align) {
  for (int i = 0; i < 5; ++i)
    if (kAligns[i] == align) return i;
  return -1;
}

}  // namespace ShapeKeys

void ApplyShapeKeys(const ProjectKeys& keys, const ShapeMember& m) {
  const QString& s = m.section;
  Shape* sh = m.shape;
  const bool decoration = m.decoration != 0;
  // A window frame skips this and keeps the geometry it has. For a decoration frame a missing key
  // reads as 0, not as the present size or place.
  if (decoration) {
    sh->setHeight(ValueLimits::size(keys.integer(s, QStringLiteral("height"), 0)));
    sh->setWidth(ValueLimits::size(keys.integer(s, QStringLiteral("width"), 0)));
    sh->setTop(ValueLimits::coord(keys.integer(s, QStringLiteral("top"), 0)));
    sh->setLeft(ValueLimits::coord(keys.integer(s, QStringLiteral("left"), 0)));
  }
  sh->setBrushColor(keys.integer(s, QStringLiteral("lcolor"), 0));
  sh->setPenColor(keys.integer(s, QStringLiteral("wcolor"), 0));
  sh->setPenWidth(ValueLimits::penWidth(keys.integer(s, QStringLiteral("size"), 0)));
  sh->setShapeType(keys.integer(s, QStringLiteral("shape"), 0));
  sh->setPenMode(keys.integer(s, QStringLiteral("mode"), 0));
  sh->setBrushStyle(keys.integer(s, QStringLiteral("style"), 0));
  if (decoration) {
    Align align;
    // alignOf fills align when it returns true, so the value is not used otherwise. A missing key
    // reads as row 0 and aligns the frame to the bottom; None needs the stored value 2.
    if (ShapeKeys::alignOf(keys.integer(s, QStringLiteral("align"), 0), align)) sh->setAlign(align);
  }
}

void ApplyShapeSection(const ProjectKeys& keys, const ShapeMember& m) {
  const bool decoration = m.decoration != 0;
  if (!keys.isTrue(m.section, QStringLiteral("visible"))) {
    if (!decoration) m.shape->hide();
    return;
  }
  ApplyShapeKeys(keys, m);
  if (decoration) {
    // A rule that says no leaves the frame's visibility alone, though its keys have been applied.
    if (DecorationDisplayRule(keys, m.decoration)) m.shape->show();
  } else {
    m.shape->show();
  }
}
