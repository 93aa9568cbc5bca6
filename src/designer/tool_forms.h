#pragma once
// The defaults with which the designer prepares a tool control of the main
// window in one of its forms: the keys written into the tool's section
// through ProjectIni, in their order, and the same values on the hidden
// component. No undo backup: the placement that follows takes it.
#include <QString>

class IniFile;
class Image;
class Label;
class SpeedButton;

namespace ToolForms {

// Button form: sound, [line], cursor, ltems, caption, height, width, picture
// "false", flat, the button font and no styles; the live button loses its
// glyph, cursor and flat look, takes the glyph-left layout and the font read
// back from the section (size last). `line` is written when not null,
// `caption2` (right after the caption) when not empty.
void prepareButton(IniFile& ini, const QString& section, SpeedButton* button, const QString& caption, int height,
                   int width, const char* line = nullptr, const QString& caption2 = QString());

// Picture form: height, width, [line], picture, [picture2], the picture
// loaded from the program folder (a missing or damaged file throws and ends
// the command there), autosize, transparent, Stretch, cursor, sound, sound2,
// proportional; the live picture loses proportional, cursor, auto size and
// transparency and takes the size. line is written when not null.
struct PictureExtras {
  QString picture2;  // not written when empty
  const char* line = nullptr;
  // The second window-adjust picture: top and left 0 first, visible "false"
  // right after the picture is loaded.
  bool resetPlace = false;
};
void preparePicture(IniFile& ini, const QString& section, Image* image, int height, int width,
                    const QString& picture, const PictureExtras& extras);

// Title form: [line], color sky blue, transparent, autosize, sound, cursor,
// caption, height, width, the title font with no styles and (hoverFont) the
// same values under the hover-font keys; the live title takes the default
// cursor and the font read back from the section.
void prepareTitle(IniFile& ini, const QString& section, Label* title, const QString& caption, int height,
                  int width, const char* line = nullptr, bool hoverFont = true);

}  // namespace ToolForms
