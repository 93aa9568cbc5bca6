/*
 * Drives a loader run: it resets the album controls if a run came before, opens the shown file,
 * lists the pictures for decoding and then applies the sections. The item lists are built once and
 * walked twice, by listItems and then by applyItems, so both passes see the same sections in the
 * same order. The steps for whole windows come after the item families.
 */
#include "project/project_loader.h"

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "album_files/picture_decodes.h"
#include "app/start_window.h"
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

// Lets the first run skip the reset of the controls.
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

// Titles and frames are passed over here, as listing covers the button and picture families.
void listItems(const ProjectKeys& keys, const LoadItems& items, PictureDecodes& decodes) {
  for (const LoadItem& i : items) {
    if (i.family == LoadItem::Button) ListButtonSection(keys, i.section, decodes);
    if (i.family == LoadItem::Picture) ListPictureSection(keys, i.picture, decodes);
  }
}

}  // namespace

void ResetProjectLoaderHistory() { g_loadedBefore = false; }

int RunProjectLoader() {
  // With one of these windows absent the run does nothing, and g_loadedBefore stays as it was.
  if (!Form1 || !Form3 || !Form14 || !Form15) return 0;
  if (g_loadedBefore) {
    Form3->ResetAlbumControls();
    Form14->ResetAlbumControls();
    Form15->ResetAlbumControls();
  }
  g_loadedBefore = true;
  // Each file and folder of the run is looked at once: the listing ahead
  // and the load of each section name the same files.
  AlbumPath::LookupScope lookups;

  OpenShownFile();
  // OpenShownFile has to come first, because keys holds a reference to the file behind LoaderIni.
  // Replacing LoaderIni later in the run would leave that reference dangling.
  const ProjectKeys keys(*LoaderIni);
  if (keys.keep() == QLatin1String("true")) Form3->Shape7->raise();

  const LoadItems adjust = WindowAdjustItems(), about = AboutTitleAndFrameItems(),
                  dialogs = DialogButtonItems(), tools = ToolItems(), families = FamilyItems();
  // The buttons are read through Form15 here, which relies on the null check at the top.
  const ToggleMember toggles[4] = {
      {"music", "checkbox9", "music", Form15->SpeedButton37},
      {"wav", "checkbox6", "wav", Form15->SpeedButton38},
      {"lines", "checkbox7", "lines", Form15->SpeedButton39},
      {"ende", "checkbox8", "ende", Form15->SpeedButton40}};
  // The run's pictures are decoded on all cores meanwhile; each step takes its
  // own in the run's order (its error, if any, shows there).
  PictureDecodes decodes;
  {
    const ProjectKeys listing(*LoaderIni);  // its reads are not the run's
    // Every picture and glyph the run loads, in the order it loads them.
    WindowSections::listPicshell(listing, decodes);
    // These loops follow the order of the apply calls below, so a step with pictures that is moved
    // there has to move here too.
    for (const LoadItems* items : {&adjust, &about, &dialogs}) listItems(listing, *items, decodes);
    for (const ToggleMember& t : toggles) ListButtonSection(listing, t.section, decodes);
    for (const LoadItems* items : {&tools, &families}) listItems(listing, *items, decodes);
    WindowSections::listWindowPictures(listing, decodes);
  }

  // From here on the reads go through keys and make up the returned count.
  WindowSections::applyPicshell(keys);
  applyItems(keys, adjust);
  WindowSections::applyMemo(keys);
  applyItems(keys, about);
  applyItems(keys, dialogs);
  ApplyToggleSections(keys, toggles);
  applyItems(keys, tools);
  applyItems(keys, families);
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
