#pragma once
// Title sections: one step applies any of them to its label.
#include <QString>

#include "project/display_rules.h"

class Label;
class ProjectKeys;

// Applies the section to the label under the `visible` guard (exactly "true"):
// font styles, cursor, autosize, transparent, caption, top/left/height/width
// (0, 0 and the member's height and width defaults), font values, the
// background `color` of an opaque title (kept when the key is missing), then
// the show rule. Never hides and never removes a style.
void ApplyTitleSection(const ProjectKeys& keys, const QString& section, Label* label,
                       int defaultHeight, int defaultWidth, ShowRule rule);
