#pragma once
// The FontKeys of a control section, as the loader applies them.
#include <QString>

class ProjectKeys;
class VclFont;

namespace FontKeys {

// font.style.fsbold, fsitalic, fsunderline, fsstrikeout (in this order): a
// true flag adds its style; a false one removes nothing.
void addStyles(const ProjectKeys& keys, const QString& section, VclFont& font);

// font.charset, font.color, font.height, font.name (an empty name keeps the
// name), font.size (last: the size decides the height; 0 gives height 0).
void applyValues(const ProjectKeys& keys, const QString& section, VclFont& font);

}  // namespace FontKeys
