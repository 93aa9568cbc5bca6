/*
 * Gives four toggle buttons their start captions along one of three paths. Outside play mode each
 * button section is applied plainly; in play mode with no visible settings control only the
 * captions are set, from the start options. Otherwise each section's `visible` decides whether
 * just the caption changes or the whole section is applied with a caption chosen from the stored
 * per-user value.
 */
#include "project/toggle_sections.h"

#include "platform/speed_button.h"
#include "platform/user_prefs.h"
#include "project/button_sections.h"
#include "project/project_keys.h"

namespace {

QString startCaption(const ProjectKeys& keys, const ToggleMember& t) {
  const bool on = keys.flag(QStringLiteral("form25"), t.startOption, false);
  return keys.text(t.section, on ? QStringLiteral("caption") : QStringLiteral("caption2"));
}

bool hasSettingsControl(const ProjectKeys& keys) {
  for (const char* s : {"sysforbutton", "sysforpic", "sysforlabel"})
    if (keys.text(QLatin1String(s), QStringLiteral("visible"), QStringLiteral("false")) ==
        QLatin1String("true"))
      return true;
  return false;
}

}  // namespace

std::optional<QString> ChooseToggleCaption(const ProjectKeys& keys, const ToggleMember& t) {
  if (!keys.flag(QStringLiteral("form25"), QStringLiteral("checkbox4"), false))
    return startCaption(keys, t);
  UserPrefs prefs;
  if (!prefs.OpenKey()) return std::nullopt;
  std::optional<int> stored;
  try {
    if (prefs.ValueExists(t.prefsValue)) stored = prefs.ReadInteger(t.prefsValue);
  } catch (const std::exception&) {
    stored.reset();  // a value of the wrong type counts as missing
  }
  prefs.CloseKey();
  // Stored 0 means on: 0 gives `caption`, while 1 or another number gives `caption2`.
  if (stored)
    return keys.text(t.section, *stored == 0 ? QStringLiteral("caption")
                                             : QStringLiteral("caption2"));
  return startCaption(keys, t);
}

void ApplyToggleSections(const ProjectKeys& keys, const ToggleMember (&toggles)[4]) {
  const ShowRule always{ShowRule::Always};
  if (keys.keep() != QLatin1String("true")) {
    for (int i = 3; i >= 0; --i) ApplyButtonSection(keys, toggles[i].section, toggles[i].button, always);
    return;
  }
  if (!hasSettingsControl(keys)) {
    for (const ToggleMember& t : toggles) t.button->setCaption(startCaption(keys, t));
    return;
  }
  for (int i = 3; i >= 0; --i) {
    const ToggleMember& t = toggles[i];
    const QString visible = keys.text(t.section, QStringLiteral("visible"));
    // A `visible` that is neither "false" nor "true" leaves the button untouched.
    if (visible == QLatin1String("false")) {
      t.button->setCaption(startCaption(keys, t));
    } else if (visible == QLatin1String("true")) {
      const std::optional<QString> chosen = ChooseToggleCaption(keys, t);
      ButtonCaption caption;
      // No chosen caption means the per-user settings did not open; Keep then lets the section
      // apply without replacing the button's text.
      caption.kind = chosen ? ButtonCaption::Given : ButtonCaption::Keep;
      if (chosen) caption.text = *chosen;
      ApplyButtonSection(keys, t.section, t.button, always, caption);
    }
  }
}
