/*
 * Moves button fonts between the project file and the main buttons. apply reads the project in two
 * passes, first the plain font keys for each button and then the keys with suffix "2" for the
 * active one. chooseClickFont goes the other way, from the font dialog to the button and on to the
 * suffixed keys. Both change a copy of the button's font and set it back whole.
 */
#include "player/main_button_font.h"

#include "album_files/ini_file.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "platform/font_pick.h"
#include "platform/services.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "player/play_families.h"
#include "player/play_state.h"
#include "player/project_ini.h"
#include "project/font_keys.h"

namespace MainButtonFont {

namespace {

struct StyleKey {
  const char* key;
  VclFont::Style style;
};
constexpr StyleKey kStyles[] = {{"font.style.fsbold", VclFont::Bold},
                                {"font.style.fsitalic", VclFont::Italic},
                                {"font.style.fsunderline", VclFont::Underline},
                                {"font.style.fsstrikeout", VclFont::StrikeOut}};

// Applies one font set of a section; suffix "" is the normal font, "2" the click font.
void applyFont(VclFont& font, const IniFile& ini, const QString& section, const QString& suffix,
               bool exactStyles) {
  // With exactStyles the flags start empty, so a missing or false key switches its style off.
  // Otherwise true keys only add: a bold button with just font.style.fsitalic2 true ends up bold
  // and italic.
  int styles = exactStyles ? 0 : font.styles();
  for (const StyleKey& s : kStyles)
    if (ini.ReadBool(section, QLatin1String(s.key) + suffix, false)) styles |= s.style;
  font.setStyles(styles);
  auto number = [&](const char* key) { return ini.ReadInteger(section, QLatin1String(key) + suffix, 0); };
  font.assign(number("font.charset"), number("font.color"), number("font.height"),
              ini.ReadString(section, QStringLiteral("font.name") + suffix, QString()), number("font.size"));
}

}  // namespace

void apply(TForm3& form) {
  const IniFile& ini = projectIni();
  const QString active = playState().ActiveMainSection;
  // The normal pass has to come first, because the click font builds on the styles and name it
  // leaves. It also takes the click font off a button that was active before.
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = LinkFile::kControls; n >= 1; --n) {
      const QString section = PlayFamilies::mainSection(LinkKind::Button, n);
      if (pass == 1 && section != active) continue;
      // The cast relies on mainControl returning a SpeedButton for LinkKind::Button.
      auto* button = static_cast<SpeedButton*>(PlayFamilies::mainControl(form, LinkKind::Button, n));
      if (!button) continue;
      VclFont font = button->fontProps();
      applyFont(font, ini, section, pass == 0 ? QString() : QStringLiteral("2"), pass == 0);
      button->setFontProps(font);
    }
  }
}

void chooseClickFont(TForm3& form) {
  for (int n = LinkFile::kControls; n >= 1; --n) {
    const QString section = PlayFamilies::mainSection(LinkKind::Button, n);
    if (CurrentControlSection != section) continue;
    auto* button = static_cast<SpeedButton*>(PlayFamilies::mainControl(form, LinkKind::Button, n));
    if (!button) return;
    VclFont font = button->fontProps();
    // The dialog works on the copy, so Cancel leaves the button as it was.
    if (!FontPick::pick(font)) return;
    button->setFontProps(font);
    UndoBackup::take();
    FontKeys::write(writableProject(), section, font, QStringLiteral("2"));
    return;
  }
}

}  // namespace MainButtonFont

void TForm3::N43Click() { MainButtonFont::chooseClickFont(*this); }
