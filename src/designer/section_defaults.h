#pragma once
// The default values that the palette writes into a free section and that the
// deletes write back: the fonts of buttons and titles, the titles' colour, the
// default pictures and the default frame record.
#include <QString>

class IniFile;
class Shape;
class SpeedButton;
class VclFont;

namespace SectionDefaults {

// Font keys (the same values under the hover-font keys with suffix "2").
struct FontValues {
  const char* charset;
  const char* colour;
  const char* height;
  const char* name;
  const char* size;
};
// Buttons: charset 1, window-text colour, height -11, "宋体", size 10.
extern const FontValues kButtonFont;
// Titles: charset 1, system colour index 32, height -13, "宋体", size 10.
extern const FontValues kTitleFont;
// The titles' background colour, sky blue.
inline constexpr int kTitleColour = 15780518;

// Writes one key as the text given (integers, "1"/"0" booleans and strings
// alike are stored as text).
void put(IniFile& ini, const QString& section, const char* key, const QString& text);
// font.charset .. font.size (with suffix: font.charset2 .. font.size2).
void putFontValues(IniFile& ini, const QString& section, const FontValues& font,
                   const QString& suffix = QString());
// The four style keys, false (with suffix: the hover-font style keys).
void putNoStyles(IniFile& ini, const QString& section, const QString& suffix = QString());
// The nine hover-font keys: values, then styles.
void putHoverFont(IniFile& ini, const QString& section, const FontValues& font);

// A control's font after the reset: no style, then charset, colour, height,
// name and size read back from the section (defaults 0, 0, 0, empty, 0).
void readBackFont(const IniFile& ini, const QString& section, VclFont& font);

// The default frame record: lcolor white, wcolor black, size 1, shape 2
// (rectangle), mode 1 (copy), style 6 (solid), align 2 (none).
void putFrameRecord(IniFile& ini, const QString& section);

// A decoration frame's live look after a reset: no alignment, white solid
// brush, black pen of width 1 in copy mode, rectangle.
void resetFrameLook(Shape* frame);

// The start of a button reset: no glyph, the default cursor, then `sound`
// empty, `cursor` (the button's, so 0), `line` when one is given, `ltems` 1,
// and the glyph left of the caption.
void resetButtonStart(IniFile& ini, const QString& section, SpeedButton* button, const QString& line = {});
// The end of a button reset: the four style keys false, the live font without
// style and read back from the section, and for a main button the hover-font
// keys.
void resetButtonFont(IniFile& ini, const QString& section, SpeedButton* button, bool main);

// Default pictures: "\DATA\pic\s<k>.jpg", "\DATA\pic\<k>.jpg", "\DATA\pic\pic.bmp".
QString mainPicture(int k);
QString subPicture(int k);
QString decorationPicture();

}  // namespace SectionDefaults
