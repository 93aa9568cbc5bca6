#pragma once
// The four option toggles of the system settings window (music, prompt sound,
// links, automatic activation). A toggle's state is its caption: the section's
// `caption` means on, `caption2` off.
#include <QString>
#include <optional>

class ProjectKeys;
class SpeedButton;

struct ToggleMember {
  QString section;     // music, wav, lines, ende
  QString startOption;  // [form25] checkbox9, checkbox6, checkbox7, checkbox8
  QString prefsValue;   // per-user value music, wav, lines, ende
  SpeedButton* button = nullptr;
};

// The caption a toggle starts with in play mode: from [form25] checkbox4 and
// the stored per-user value, else from the start option. nullopt: the per-user
// settings could not be opened, the caption keeps its text.
std::optional<QString> ChooseToggleCaption(const ProjectKeys& keys, const ToggleMember& toggle);

// The toggle step of the loader (members in the order music, wav, lines, ende).
void ApplyToggleSections(const ProjectKeys& keys, const ToggleMember (&toggles)[4]);
