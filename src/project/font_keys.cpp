#include "project/font_keys.h"

#include "platform/vcl_font.h"
#include "project/project_keys.h"
#include "project/value_limits.h"

namespace FontKeys {

void addStyles(const ProjectKeys& keys, const QString& section, VclFont& font) {
  static const struct {
    const char* key;
    VclFont::Style style;
  } kStyles[] = {{"font.style.fsbold", VclFont::Bold},
                 {"font.style.fsitalic", VclFont::Italic},
                 {"font.style.fsunderline", VclFont::Underline},
                 {"font.style.fsstrikeout", VclFont::StrikeOut}};
  for (const auto& s : kStyles)
    if (keys.flag(section, QLatin1String(s.key), false)) font.addStyle(s.style);
}

void applyValues(const ProjectKeys& keys, const QString& section, VclFont& font) {
  const int charset = keys.integer(section, QStringLiteral("font.charset"), 0);
  const int colour = keys.integer(section, QStringLiteral("font.color"), 0);
  const int height = keys.integer(section, QStringLiteral("font.height"), 0);
  const QString name = keys.text(section, QStringLiteral("font.name"));
  const int size = keys.integer(section, QStringLiteral("font.size"), 0);
  font.assign(charset, colour, ValueLimits::fontHeight(height), name,
              ValueLimits::fontSize(size));
}

}  // namespace FontKeys
