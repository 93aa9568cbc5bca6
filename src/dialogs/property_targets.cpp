/*
 * Turns the id in the property dialog's caption into a target: the project file section, the live
 * control and the kind that decides which keys are edited. The rows of ControlSections are tried
 * first, then the small table here for the other windows. Controls are looked up at each call and
 * not stored, so a window made later is still found. A target with a null control means its window
 * or control is not there; no target at all means an unknown id.
 */
#include "dialogs/property_targets.h"

#include "editing/control_sections.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

namespace PropertyTargets {
namespace {

// The controls of the other windows (and the main window's title bar picture).
struct Other {
  const char* id;
  const char* section;
  // A function and not a pointer value: the table is built once, while the window globals are read
  // again at each lookup.
  QWidget* (*window)();
  const char* component;
  Kind kind;
};

QWidget* form3() { return Form3; }
QWidget* form14() { return Form14; }
QWidget* form15() { return Form15; }

const Other kOthers[] = {
    {"标题栏设置：", "picforcaption", form3, "Image38", Kind::TitleBarPicture},
    {"ok2", "ok2", form14, "SpeedButton1", Kind::Button},
    {"htmii", "htmii", form14, "Label38", Kind::Title},
    {"mailii", "mailii", form14, "Label39", Kind::Title},
    {"ok", "ok", form15, "SpeedButton1", Kind::Button},
    {"music", "music", form15, "SpeedButton37", Kind::Button},
    {"wav", "wav", form15, "SpeedButton38", Kind::Button},
    {"lines", "lines", form15, "SpeedButton39", Kind::Button},
    {"ende", "ende", form15, "SpeedButton40", Kind::Button},
    {"soft2", "soft2", form15, "SpeedButton41", Kind::Button},
};

// Whatever is neither button nor title falls through to Picture and gets the picture's keys.
Kind kindOf(const ControlSections::Row& row) {
  if (ControlSections::isButton(row)) return Kind::Button;
  if (ControlSections::isTitle(row)) return Kind::Title;
  return Kind::Picture;
}

}  // namespace

std::optional<Target> find(const QString& id) {
  if (const ControlSections::Row* row = ControlSections::byPropertyId(id))
    return Target{row->section, Form3 ? ControlSections::control(*Form3, *row) : nullptr, kindOf(*row)};
  for (const Other& o : kOthers) {
    // UTF-8 because the title bar picture's id is Chinese text; the section and component names
    // are plain ASCII.
    if (id != QString::fromUtf8(o.id)) continue;
    QWidget* window = o.window();
    Control* control = window ? window->findChild<Control*>(QString::fromLatin1(o.component)) : nullptr;
    return Target{QString::fromLatin1(o.section), control, o.kind};
  }
  return std::nullopt;
}

QStringList ids() {
  QStringList out;
  for (const ControlSections::Row& row : ControlSections::rows())
    if (!row.propertyId.isEmpty()) out << row.propertyId;
  for (const Other& o : kOthers) out << QString::fromUtf8(o.id);
  return out;
}

}  // namespace PropertyTargets
