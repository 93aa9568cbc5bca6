#include "project/project_loader.h"

#include "app/start_window.h"
#include "platform/album_path.h"
#include "platform/ini_file.h"
#include "platform/speed_button.h"
#include "player/main_window.h"
#include "project/button_sections.h"
#include "project/load_order.h"
#include "project/project_keys.h"
#include "project/project_state.h"
#include "project/shown_file.h"
#include "project/title_sections.h"
#include "project/toggle_sections.h"
#include "project/window_sections.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

namespace {

bool g_loadedBefore = false;

void applyItems(const ProjectKeys& keys, const LoadItems& items) {
  for (const LoadItem& i : items) {
    switch (i.family) {
      case LoadItem::Button: ApplyButtonSection(keys, i.section, i.button, i.rule); break;
      case LoadItem::Title:
        ApplyTitleSection(keys, i.section, i.label, i.defaultHeight, i.defaultWidth, i.rule);
        break;
      case LoadItem::Picture: ApplyPictureSection(keys, i.picture); break;
      case LoadItem::Frame: ApplyShapeSection(keys, i.shape); break;
    }
  }
}

}  // namespace

void ResetProjectLoaderHistory() { g_loadedBefore = false; }

int RunProjectLoader() {
  if (!Form1 || !Form3 || !Form14 || !Form15) return 0;
  if (g_loadedBefore) {
    Form3->ResetAlbumControls();
    Form14->ResetAlbumControls();
    Form15->ResetAlbumControls();
  }
  g_loadedBefore = true;

  OpenShownFile();
  const ProjectKeys keys(*LoaderIni);
  if (keys.keep() == QLatin1String("true")) Form3->Shape7->raise();

  WindowSections::applyPicshell(keys);
  applyItems(keys, WindowAdjustItems());
  WindowSections::applyMemo(keys);
  applyItems(keys, AboutTitleAndFrameItems());
  applyItems(keys, DialogButtonItems());
  const ToggleMember toggles[4] = {
      {"music", "checkbox9", "music", Form15->SpeedButton37},
      {"wav", "checkbox6", "wav", Form15->SpeedButton38},
      {"lines", "checkbox7", "lines", Form15->SpeedButton39},
      {"ende", "checkbox8", "ende", Form15->SpeedButton40}};
  ApplyToggleSections(keys, toggles);
  applyItems(keys, ToolItems());
  applyItems(keys, FamilyItems());
  WindowSections::applyDesignerColours();
  WindowSections::centreDialogs();
  WindowSections::applySmallBrowser(keys);
  WindowSections::applyMainWindowAuto(keys);
  WindowSections::applyRimWindow(keys);
  WindowSections::applyEndWindow(keys);
  WindowSections::applySettingsWindow(keys);
  WindowSections::applyAboutWindow(keys);
  WindowSections::loadBeginText();
  WindowSections::applyTransparency(keys);
  WindowSections::applyStartTime(keys);
  return keys.reads();
}
