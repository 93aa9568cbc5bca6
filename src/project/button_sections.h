#pragma once
// Button sections: one step applies any of them to its speed button.
#include <QString>

#include "project/display_rules.h"

class PictureDecodes;
class ProjectKeys;
class SpeedButton;

// What the step sets as the caption.
struct ButtonCaption {
  enum Kind { FromKey, Given, Keep };
  Kind kind = FromKey;
  QString text;  // for Given
};

// Applies the section to the button under the `visible` guard (exactly "true";
// anything else leaves the button as it is): font styles, cursor, ltems,
// caption, top/left/height/width (0, 0, 40, 80), flat, glyph, font values, then
// the show rule. Never hides, never clears a glyph or removes a style.
void ApplyButtonSection(const ProjectKeys& keys, const QString& section, SpeedButton* button,
                        ShowRule rule, const ButtonCaption& caption = ButtonCaption());

// Adds the glyph the section would load to `decodes`.
void ListButtonSection(const ProjectKeys& keys, const QString& section, PictureDecodes& decodes);
