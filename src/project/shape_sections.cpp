#include "project/shape_sections.h"

#include "platform/shape.h"
#include "project/display_rules.h"
#include "project/project_keys.h"
#include "project/value_limits.h"

namespace {
// FrameAlignTable: 0 bottom, 1 left, 2 none, 3 right, 4 top.
bool frameAlign(int value, Align& align) {
  static const Align kTable[] = {Align::Bottom, Align::Left, Align::None, Align::Right,
                                 Align::Top};
  if (value < 0 || value > 4) return false;
  align = kTable[value];
  return true;
}
}  // namespace

void ApplyShapeSection(const ProjectKeys& keys, const ShapeMember& m) {
  const QString& s = m.section;
  Shape* sh = m.shape;
  const bool decoration = m.decoration != 0;
  if (!keys.isTrue(s, QStringLiteral("visible"))) {
    if (!decoration) sh->hide();
    return;
  }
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
    if (frameAlign(keys.integer(s, QStringLiteral("align"), 0), align)) sh->setAlign(align);
    if (DecorationDisplayRule(keys, m.decoration)) sh->show();
  } else {
    sh->show();
  }
}
