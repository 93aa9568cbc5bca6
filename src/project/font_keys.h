#pragma once
// The FontKeys of a control section, as the loader applies them.
#include <QString>

class IniFile;
class ProjectKeys;
class VclFont;

namespace FontKeys {

// font.style.fsbold, fsitalic, fsunderline, fsstrikeout (in this order): a
// true flag adds its style; a false one removes nothing.
void addStyles(const ProjectKeys& keys, const QString& section, VclFont& font);

// font.charset, font.color, font.height, font.name (an empty name keeps the
// name), font.size (last: the size decides the height; 0 gives height 0).
void applyValues(const ProjectKeys& keys, const QString& section, VclFont& font);

// A hover or normal look as the hover handlers and the restorer put it on a
// title: the nine keys (with the suffix, "2" for the hover font) in the order
// charset, colour, height, name (empty keeps the name), size (default 8; it
// decides the height), then each style set when its flag is true and cleared
// otherwise.
void applyLook(const ProjectKeys& keys, const QString& section, VclFont& font,
               const QString& suffix = {});

// Writes the nine keys of font in this order: font.charset, font.color,
// font.height, font.name, font.size, font.style.fsbold, fsitalic, fsunderline,
// fsstrikeout (booleans "1"/"0"). suffix is appended to every key name ("2"
// for the hover font keys: font.charset2 ... font.style.fsstrikeout2).
void write(IniFile& ini, const QString& section, const VclFont& font, const QString& suffix = {});

}  // namespace FontKeys
