/*
 * Gives a button, picture or title its starting state in two places at once: as keys in its
 * section of the ini file and as properties of the live component. The three functions share no
 * state; the caller names the section and hands over the control, and file writes and setters are
 * interleaved in a fixed order. Some stored values are read back from the control, and the title's
 * font is read back from the section, so lines cannot be swapped freely.
 */
#include "designer/tool_forms.h"

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/section_defaults.h"
#include "platform/controls.h"
#include "platform/vcl_font.h"
#include "player/playback_context.h"

using namespace SectionDefaults;

namespace ToolForms {

namespace {

QString number(int n) { return QString::number(n); }

}  // namespace

void prepareButton(IniFile& ini, const QString& s, SpeedButton* b, const QString& caption, int height, int width,
                   const char* line, const QString& caption2) {
  b->clearGlyph();
  b->setCursorNumber(0);
  put(ini, s, "sound", QString());
  // A null `line` writes nothing, so a value the section already holds under that key stays.
  if (line) put(ini, s, "line", QString::fromLatin1(line));
  // Taken from the button itself, so it has to follow the reset to 0 above; earlier it would store
  // the previous cursor.
  put(ini, s, "cursor", number(b->cursorNumber()));
  put(ini, s, "ltems", QStringLiteral("1"));
  b->setLayout(SpeedButton::GlyphLeft);
  put(ini, s, "caption", caption);
  if (!caption2.isEmpty()) put(ini, s, "caption2", caption2);
  put(ini, s, "height", number(height));
  put(ini, s, "width", number(width));
  put(ini, s, "picture", QStringLiteral("false"));
  ini.WriteBool(s, QStringLiteral("flat"), false);
  putFontValues(ini, s, kButtonFont);
  b->setFlat(false);
  resetButtonFont(ini, s, b, false);
}

void preparePicture(IniFile& ini, const QString& s, Image* p, int height, int width, const QString& picture,
                    const PictureExtras& extras) {
  if (extras.resetPlace) {
    put(ini, s, "top", QStringLiteral("0"));
    put(ini, s, "left", QStringLiteral("0"));
  }
  put(ini, s, "height", number(height));
  put(ini, s, "width", number(width));
  if (extras.line) put(ini, s, "line", QString::fromLatin1(extras.line));
  put(ini, s, "picture", picture);
  if (!extras.picture2.isEmpty()) put(ini, s, "picture2", extras.picture2);
  // Size and picture names are already in the section here, so an exception from the load leaves
  // those keys written and the flags below unwritten.
  p->loadFromFile(AlbumPath::resolve(Playback::programFolder(), picture));
  if (extras.resetPlace) put(ini, s, "visible", QStringLiteral("false"));
  ini.WriteBool(s, QStringLiteral("autosize"), false);
  ini.WriteBool(s, QStringLiteral("transparent"), false);
  ini.WriteBool(s, QStringLiteral("Stretch"), false);
  put(ini, s, "cursor", QStringLiteral("0"));
  put(ini, s, "sound", QString());
  put(ini, s, "sound2", QString());
  ini.WriteBool(s, QStringLiteral("proportional"), false);
  p->setProportional(false);
  p->setCursorNumber(0);
  p->setAutoSize(false);
  p->setTransparent(false);
  p->setHeight(height);
  p->setWidth(width);
}

void prepareTitle(IniFile& ini, const QString& s, Label* l, const QString& caption, int height, int width,
                  const char* line, bool hoverFont) {
  l->setCursorNumber(0);
  if (line) put(ini, s, "line", QString::fromLatin1(line));
  ini.WriteInteger(s, QStringLiteral("color"), kTitleColour);
  ini.WriteBool(s, QStringLiteral("transparent"), false);
  ini.WriteBool(s, QStringLiteral("autosize"), false);
  put(ini, s, "sound", QString());
  put(ini, s, "cursor", number(l->cursorNumber()));
  put(ini, s, "caption", caption);
  put(ini, s, "height", number(height));
  put(ini, s, "width", number(width));
  putFontValues(ini, s, kTitleFont);
  putNoStyles(ini, s);
  if (hoverFont) putHoverFont(ini, s, kTitleFont);
  // Starts from the label's present font and lets the section's values replace it, which is why
  // the font keys are written first. Caption, size and colour go to the section only.
  VclFont font = l->fontProps();
  readBackFont(ini, s, font);
  l->setFontProps(font);
}

}  // namespace ToolForms
