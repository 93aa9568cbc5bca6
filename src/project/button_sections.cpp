/*
 * Carries one button section of the project keys over to a speed button, and lists the glyph such
 * a section names. Both functions look at `visible` first, so a section that would not be applied
 * lists no picture either. Font styles go on before the geometry and glyph, the other font values
 * after them, and the show rule comes last.
 */
#include "project/button_sections.h"

#include "album_files/picture_decodes.h"
#include "platform/speed_button.h"
#include "project/font_keys.h"
#include "project/media_files.h"
#include "project/project_keys.h"
#include "project/value_limits.h"

void ApplyButtonSection(const ProjectKeys& keys, const QString& s, SpeedButton* b, ShowRule rule,
                        const ButtonCaption& caption) {
  if (!keys.isTrue(s, QStringLiteral("visible"))) return;

  VclFont font = b->fontProps();
  FontKeys::addStyles(keys, s, font);
  b->setFontProps(font);
  b->setCursorNumber(keys.integer(s, QStringLiteral("cursor"), 0));
  b->setLayout(keys.integer(s, QStringLiteral("ltems"), 1));
  switch (caption.kind) {
    case ButtonCaption::FromKey: b->setCaption(keys.text(s, QStringLiteral("caption"))); break;
    case ButtonCaption::Given: b->setCaption(caption.text); break;
    // The caption the button already has stays, whatever the section's caption key says.
    case ButtonCaption::Keep: break;
  }
  b->setTop(ValueLimits::coord(keys.integer(s, QStringLiteral("top"), 0)));
  b->setLeft(ValueLimits::coord(keys.integer(s, QStringLiteral("left"), 0)));
  b->setHeight(ValueLimits::size(keys.integer(s, QStringLiteral("height"), 40)));
  b->setWidth(ValueLimits::size(keys.integer(s, QStringLiteral("width"), 80)));
  b->setFlat(keys.flag(s, QStringLiteral("flat"), false));
  MediaFiles::loadGlyph(b, keys.text(s, QStringLiteral("picture")));
  font = b->fontProps();
  FontKeys::applyValues(keys, s, font);
  b->setFontProps(font);
  // Shown only once its keys are applied; a rule that answers no leaves the visibility alone.
  if (rule.shows(keys)) b->show();
}

void ListButtonSection(const ProjectKeys& keys, const QString& s, PictureDecodes& decodes) {
  if (keys.isTrue(s, QStringLiteral("visible")))
    decodes.addBitmap(MediaFiles::existing(keys.text(s, QStringLiteral("picture"))));
}
