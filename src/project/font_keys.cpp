/*
 * Moves font settings between the keys of a section and a VclFont. addStyles and applyValues split
 * the work so that a caller can do other steps in between, while applyLook does everything at once
 * and also clears styles. write produces the key names that applyLook reads when both get the same
 * suffix.
 */
#include "project/font_keys.h"

#include "album_files/ini_file.h"
#include "platform/vcl_font.h"
#include "project/project_keys.h"
#include "project/value_limits.h"

namespace FontKeys {

namespace {
// Shared by addStyles and applyLook, so a style added here reaches both; write lists its style
// keys itself and needs the same addition.
const struct {
  const char* key;
  VclFont::Style style;
} kStyles[] = {{"font.style.fsbold", VclFont::Bold},
               {"font.style.fsitalic", VclFont::Italic},
               {"font.style.fsunderline", VclFont::Underline},
               {"font.style.fsstrikeout", VclFont::StrikeOut}};
}  // namespace

void addStyles(const ProjectKeys& keys, const QString& section, VclFont& font) {
  for (const auto& s : kStyles)
    if (keys.flag(section, QLatin1String(s.key), false)) font.addStyle(s.style);
}

void applyValues(const ProjectKeys& keys, const QString& section, VclFont& font) {
  // Missing numbers count as 0, the size included, whereas applyLook falls back to size 8.
  const int charset = keys.integer(section, QStringLiteral("font.charset"), 0);
  const int colour = keys.integer(section, QStringLiteral("font.color"), 0);
  const int height = keys.integer(section, QStringLiteral("font.height"), 0);
  const QString name = keys.text(section, QStringLiteral("font.name"));
  const int size = keys.integer(section, QStringLiteral("font.size"), 0);
  // Only height and size pass through ValueLimits; charset and colour go on as read.
  font.assign(charset, colour, ValueLimits::fontHeight(height), name,
              ValueLimits::fontSize(size));
}

void applyLook(const ProjectKeys& keys, const QString& section, VclFont& font, const QString& suffix) {
  // Builds the full key name: "font.size" with suffix "2" becomes "font.size2", and an empty
  // suffix leaves it unchanged.
  auto key = [&](const char* name) { return QLatin1String(name) + suffix; };
  font.assign(keys.integer(section, key("font.charset"), 0), keys.integer(section, key("font.color"), 0),
              ValueLimits::fontHeight(keys.integer(section, key("font.height"), 0)),
              keys.text(section, key("font.name")),
              ValueLimits::fontSize(keys.integer(section, key("font.size"), 8)));
  // Starts from the present styles and changes just the four bits of the table: a bold font with
  // fsbold false and fsitalic true ends up italic and not bold.
  int styles = font.styles();
  for (const auto& s : kStyles) {
    if (keys.flag(section, key(s.key), false))
      styles |= s.style;
    else
      styles &= ~s.style;
  }
  font.setStyles(styles);
}

void write(IniFile& ini, const QString& section, const VclFont& font, const QString& suffix) {
  auto key = [&](const char* name) { return QLatin1String(name) + suffix; };
  ini.WriteInteger(section, key("font.charset"), font.charset());
  ini.WriteInteger(section, key("font.color"), font.color());
  ini.WriteInteger(section, key("font.height"), font.height());
  ini.WriteString(section, key("font.name"), font.name());
  ini.WriteInteger(section, key("font.size"), font.size());
  // False flags are written too, so a "1" left from an earlier save does not survive.
  ini.WriteBool(section, key("font.style.fsbold"), font.hasStyle(VclFont::Bold));
  ini.WriteBool(section, key("font.style.fsitalic"), font.hasStyle(VclFont::Italic));
  ini.WriteBool(section, key("font.style.fsunderline"), font.hasStyle(VclFont::Underline));
  ini.WriteBool(section, key("font.style.fsstrikeout"), font.hasStyle(VclFont::StrikeOut));
}

}  // namespace FontKeys
