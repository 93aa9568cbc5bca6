#include "player/hover_restorer.h"

#include "album_files/ini_file.h"
#include "editing/control_sections.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "player/hover_state.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/font_keys.h"
#include "project/project_keys.h"
#include "windows/about_window.h"

namespace HoverRestorer {

namespace {

struct Range {
  int first;
  int last;
};

// The about window's link titles, the only entries outside the control table.
struct AboutTitle {
  int hover;
  const char* section;
  Label* (*title)();
};
const AboutTitle kAboutTitles[] = {
    {95, "htmii", [] { return Form14 ? Form14->Label38 : nullptr; }},
    {96, "mailii", [] { return Form14 ? Form14->Label39 : nullptr; }},
};

void restoreTitle(int entry, Label* title, const QString& section, const IniFile& ini) {
  if (HoverFlags[size_t(entry)] != 0) return;
  if (title) {
    VclFont font = title->fontProps();
    FontKeys::applyLook(ProjectKeys(ini), section, font);
    title->setFontProps(font);
  }
  HoverFlags[size_t(entry)] = 1;
}

void restoreTitles(TForm3& form, Range range, const IniFile& ini) {
  for (int i = range.first; i <= range.last; ++i) {
    const ControlSections::Row* row = ControlSections::byHover(i);
    if (!row) continue;
    restoreTitle(i, qobject_cast<Label*>(ControlSections::control(form, *row)), row->section, ini);
  }
}

// The normal picture again, when a hover picture is set. A picture that
// cannot be loaded leaves the control as it shows.
void restorePictures(TForm3& form, Range range, const IniFile& ini) {
  for (int i = range.first; i <= range.last; ++i) {
    if (HoverFlags[size_t(i)] != 0) continue;
    const ControlSections::Row* row = ControlSections::byHover(i);
    if (row && !ini.ReadString(row->section, "picture2", QString()).isEmpty()) {
      const QString picture = ini.ReadString(row->section, "picture", QString());
      auto* image = qobject_cast<Image*>(ControlSections::control(form, *row));
      if (image && !picture.isEmpty()) {
        try {
          image->loadFromFile(Playback::mediaPath(picture));
        } catch (const Error&) {
          // No file or a damaged one: the control keeps its look.
        }
      }
    }
    HoverFlags[size_t(i)] = 1;
  }
}

void runPass(TForm3& form) {
  const IniFile& ini = projectIni();
  restoreTitles(form, {77, 94}, ini);
  for (const AboutTitle& t : kAboutTitles) restoreTitle(t.hover, t.title(), QString::fromLatin1(t.section), ini);
  restoreTitles(form, {47, 66}, ini);
  restoreTitles(form, {67, 76}, ini);
  restorePictures(form, {30, 46}, ini);
  if (ini.ReadString("sys", "keep", QString()) == QLatin1String("err")) restorePictures(form, {10, 29}, ini);
  restorePictures(form, {0, 9}, ini);
}

}  // namespace

void pass(TForm3& form) {
  // The stored looks come from the project file the main window opens at its
  // first activation; the hover checks run from the window's making, and a
  // pass before that would give every title the empty file's defaults.
  if (!ProjectIni) return;
  try {
    runPass(form);
  } catch (...) {
    // Whatever failed, no control stays unarmed.
    HoverFlags.fill(1);
  }
}

}  // namespace HoverRestorer

void TForm3::Button2Click() { HoverRestorer::pass(*this); }
