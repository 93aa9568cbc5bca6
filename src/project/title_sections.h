#pragma once
// Title sections: one step applies any of them to its label.
#include <QString>

#include "project/display_rules.h"

class Label;
class ProjectKeys;
class TextExtents;

// Lists the caption an auto-size title section will measure, in the font and
// width the section gives it, to be measured ahead (TextExtents).
void ListTitleSection(const ProjectKeys& keys, const QString& section, const Label* label, int defaultWidth,
                      TextExtents& extents);

// Applies the section to the label under the `visible` guard (exactly "true"):
// font styles, cursor, autosize, transparent, caption, top/left/height/width
// (0, 0 and the member's height and width defaults), font values, the
// background `color` of an opaque title (kept when the key is missing), then
// the show rule. Never hides and never removes a style.
void ApplyTitleSection(const ProjectKeys& keys, const QString& section, Label* label,
                       int defaultHeight, int defaultWidth, ShowRule rule);
