#include "project/title_sections.h"

#include "platform/label.h"
#include "project/font_keys.h"
#include "project/project_keys.h"
#include "project/value_limits.h"

void ApplyTitleSection(const ProjectKeys& keys, const QString& s, Label* l, int defaultHeight,
                       int defaultWidth, ShowRule rule) {
  if (!keys.isTrue(s, QStringLiteral("visible"))) return;

  // Auto size takes effect last: the caption is measured once, in the
  // section's font and place (each step before would measure it again, in a
  // font of its own to be looked up and loaded).
  l->setAutoSize(false);
  VclFont font = l->fontProps();
  FontKeys::addStyles(keys, s, font);
  l->setFontProps(font);
  l->setCursorNumber(keys.integer(s, QStringLiteral("cursor"), 0));
  const bool autoSize = keys.flag(s, QStringLiteral("autosize"), false);
  const bool transparent = keys.flag(s, QStringLiteral("transparent"), false);
  l->setTransparent(transparent);
  l->setCaption(keys.text(s, QStringLiteral("caption")));
  l->setTop(ValueLimits::coord(keys.integer(s, QStringLiteral("top"), 0)));
  l->setLeft(ValueLimits::coord(keys.integer(s, QStringLiteral("left"), 0)));
  l->setHeight(ValueLimits::size(keys.integer(s, QStringLiteral("height"), defaultHeight)));
  l->setWidth(ValueLimits::size(keys.integer(s, QStringLiteral("width"), defaultWidth)));
  font = l->fontProps();
  FontKeys::applyValues(keys, s, font);
  l->setFontProps(font);
  l->setAutoSize(autoSize);
  // The colour chosen in the control property dialog survives a restart.
  if (!transparent) l->setColor(keys.integer(s, QStringLiteral("color"), l->color()));
  if (rule.shows(keys)) l->show();
}
