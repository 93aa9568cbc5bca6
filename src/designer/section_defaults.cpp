/*
 * Writes default values as text into a project section and gives the live button or frame its
 * matching look. A button is reset in two parts, resetButtonStart and then resetButtonFont. The
 * second part reads the font back from the section, so the five plain font keys must be written
 * before it, for instance with putFontValues.
 */
#include "designer/section_defaults.h"

#include "album_files/ini_file.h"
#include "platform/colours.h"
#include "platform/shape.h"
#include "platform/speed_button.h"
#include "platform/vcl_font.h"
#include "project/font_keys.h"
#include "project/project_keys.h"

namespace SectionDefaults {

// The colour is 0x80000000 plus a system colour index, as a signed 32-bit number: -2147483640 is
// index 8, and -2147483616 below is index 32.
const FontValues kButtonFont{"1", "-2147483640", "-11", "宋体", "10"};
const FontValues kTitleFont{"1", "-2147483616", "-13", "宋体", "10"};

void put(IniFile& ini, const QString& section, const char* key, const QString& text) {
  ini.WriteString(section, QString::fromLatin1(key), text);
}

void putFontValues(IniFile& ini, const QString& section, const FontValues& font, const QString& suffix) {
  const auto key = [&](const char* name) { return QString::fromLatin1(name) + suffix; };
  ini.WriteString(section, key("font.charset"), QString::fromLatin1(font.charset));
  ini.WriteString(section, key("font.color"), QString::fromLatin1(font.colour));
  ini.WriteString(section, key("font.height"), QString::fromLatin1(font.height));
  // The font name is Chinese text in UTF-8; reading it as Latin-1 would turn each byte into a
  // character of its own.
  ini.WriteString(section, key("font.name"), QString::fromUtf8(font.name));
  ini.WriteString(section, key("font.size"), QString::fromLatin1(font.size));
}

void putNoStyles(IniFile& ini, const QString& section, const QString& suffix) {
  for (const char* style : {"font.style.fsbold", "font.style.fsitalic", "font.style.fsunderline",
                            "font.style.fsstrikeout"})
    ini.WriteBool(section, QString::fromLatin1(style) + suffix, false);
}

void putHoverFont(IniFile& ini, const QString& section, const FontValues& font) {
  putFontValues(ini, section, font, QStringLiteral("2"));
  putNoStyles(ini, section, QStringLiteral("2"));
}

void readBackFont(const IniFile& ini, const QString& section, VclFont& font) {
  font.setStyles(0);
  FontKeys::applyValues(ProjectKeys(ini), section, font);
}

void putFrameRecord(IniFile& ini, const QString& s) {
  const struct {
    const char* key;
    const char* value;
  } record[] = {{"lcolor", "16777215"}, {"wcolor", "0"}, {"size", "1"}, {"Shape", "2"},
                {"mode", "1"},          {"style", "6"},  {"align", "2"}};
  for (const auto& r : record) put(ini, s, r.key, QString::fromLatin1(r.value));
}

// Changes only the live frame, while putFrameRecord changes only the section, so a new default has
// to go into both: size 1 there is pen width 1 here.
void resetFrameLook(Shape* frame) {
  frame->setAlign(Align::None);
  frame->setBrushColor(Colours::clWhite);
  frame->setBrushStyle(Shape::Solid);
  frame->setPenColor(Colours::clBlack);
  frame->setPenMode(Shape::PmCopy);
  frame->setPenWidth(1);
  frame->setShapeType(Shape::Rectangle);
}

void resetButtonStart(IniFile& ini, const QString& s, SpeedButton* b, const QString& line) {
  b->clearGlyph();
  b->setCursorNumber(0);
  put(ini, s, "sound", QString());
  put(ini, s, "cursor", QString::number(b->cursorNumber()));
  // An empty line argument leaves the section's existing key as it is.
  if (!line.isEmpty()) put(ini, s, "line", line);
  put(ini, s, "ltems", QStringLiteral("1"));
  b->setLayout(SpeedButton::GlyphLeft);
}

void resetButtonFont(IniFile& ini, const QString& s, SpeedButton* b, bool main) {
  putNoStyles(ini, s);
  VclFont font = b->fontProps();
  readBackFont(ini, s, font);
  b->setFontProps(font);
  // The hover font goes only into the section; the button's live font stays as read back above.
  if (main) putHoverFont(ini, s, kButtonFont);
}

QString mainPicture(int k) { return QStringLiteral("\\DATA\\pic\\s%1.jpg").arg(k); }
QString subPicture(int k) { return QStringLiteral("\\DATA\\pic\\%1.jpg").arg(k); }
QString decorationPicture() { return QStringLiteral("\\DATA\\pic\\pic.bmp"); }

}  // namespace SectionDefaults
