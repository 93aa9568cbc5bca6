/*
 * Makes and destroys the program's windows through their global pointers. Creation has two stages,
 * the start window first and the rest later, and CreateForms runs both in a row. Each stage can be
 * called again without making a window twice: the pointers are tested for null, and
 * remainingCreated guards the second stage as a whole. DestroyForms goes through the windows in
 * the opposite order and clears pointers and flag, so that a new round of creation can follow.
 */
#include "app/forms.h"

#include "app/start_window.h"
#include "app/decoration_window.h"
#include "player/main_window.h"
#include "dialogs/property_window.h"
#include "dialogs/window_settings_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "links/link_editor_window.h"
#include "windows/frame_window.h"
#include "dialogs/association_window.h"
#include "dialogs/skins_window.h"
#include "dialogs/about_box_window.h"
#include "app/end_window.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"
#include "dialogs/shared_text_window.h"
#include "dialogs/text_entry_window.h"
#include "dialogs/music_window.h"
#include "dialogs/attachment_window.h"
#include "dialogs/stretch_window.h"
#include "dialogs/page_list_window.h"
#include "media/small_browser_window.h"
#include "dialogs/browser_settings_window.h"
#include "dialogs/batch_settings_window.h"
#include "dialogs/other_settings_window.h"
#include "dialogs/full_screen_window.h"
#include "media/viewer_window.h"
#include "links/page_filler_window.h"
#include "windows/rim_window.h"
#include "windows/rim_settings_window.h"
#include "links/converter_window.h"
#include "links/wizard_window.h"
#include "builder/copy_engine_window.h"
#include "builder/output_window.h"
#include "dialogs/spare_window.h"
#include "designer/new_album_window.h"
#include "media/viewer_settings_window.h"
#include "media/viewer_bar_window.h"
#include "media/music_bar_window.h"
#include "media/song_bar_window.h"
#include "dialogs/help_window.h"
#include "media/picture_manager_window.h"
#include "media/rename_window.h"
#include "media/picture_path_window.h"
#include "media/lyrics_maker_window.h"
#include "media/lyrics_bar_window.h"
#include "media/format_converter_window.h"
#include "media/converter_path_window.h"
#include "editing/hint_switch.h"

namespace {
// Makes a window unless it exists already.
template <typename T, typename Global>
void create(Global*& global) {
  // The global is set only after the constructor has returned: while T is being built, code that
  // looks at its own global still finds null. No parent is passed here, so the window lives until
  // DestroyForms deletes it.
  if (!global) global = new T();
}
// Guards the whole second stage, including the steps on Form1 and the hint flags, which have no
// null test of their own to keep them from running twice.
bool remainingCreated = false;
}  // namespace

void CreateStartForm() {
  // The templates of a new project wait for the other windows (or for a
  // missing project file): their text layout would delay the first paint.
  if (!Form1) Form1 = new TForm1(nullptr, TForm1::TemplatesLater);
}

void CreateRemainingForms() {
  if (remainingCreated) return;
  // Set before the work, not after it: a call that comes back here while the windows are being
  // made returns at once. RemainingFormsCreated therefore already says true while later windows
  // are still null.
  remainingCreated = true;
  // The second stage also works without a start window; its two postponed steps are then left out.
  if (Form1) {
    Form1->FillNewAlbumTemplates();
    Form1->CreateWebBrowser();
  }
  // The order matters to constructors that look at other windows: while TForm13 is built, Form2 to
  // Form12 are set, but Form14 and later ones are still null unless they were made earlier. A new
  // window belongs here and, at the mirrored place, in DestroyForms.
  create<TForm2>(Form2);
  create<TForm3>(Form3);
  create<TForm4>(Form4);
  create<TForm5>(Form5);
  create<TForm6>(Form6);
  create<TForm7>(Form7);
  create<TForm8>(Form8);
  create<TForm9>(Form9);
  create<TForm10>(Form10);
  create<TForm11>(Form11);
  create<TForm12>(Form12);
  create<TForm13>(Form13);
  create<TForm14>(Form14);
  create<TForm15>(Form15);
  create<TForm16>(Form16);
  create<TForm17>(Form17);
  create<TForm18>(Form18);
  create<TForm19>(Form19);
  create<TForm20>(Form20);
  create<TForm21>(Form21);
  create<TForm22>(Form22);
  create<TForm23>(Form23);
  create<TForm24>(Form24);
  create<TForm25>(Form25);
  create<TForm26>(Form26);
  create<Tform27>(Form27);
  create<TForm28>(Form28);
  create<TForm29>(Form29);
  create<TForm30>(Form30);
  create<TForm31>(Form31);
  create<TForm32>(Form32);
  create<TForm33>(Form33);
  create<TForm34>(Form34);
  create<TForm35>(Form35);
  create<TForm36>(Form36);
  create<TForm37>(Form37);
  create<TForm38>(Form38);
  create<TForm39>(Form39);
  create<TForm40>(Form40);
  create<TForm41>(Form41);
  create<TForm42>(Form42);
  create<TForm43>(Form43);
  create<TForm44>(Form44);
  create<TForm45>(Form45);
  create<TForm46>(Form46);
  create<TForm47>(Form47);
  create<TForm48>(Form48);
  // Runs after the last create, when all the window globals are set.
  HintSwitch::applyDefinitionFlags();
}

bool RemainingFormsCreated() { return remainingCreated; }

void CreateForms() {
  CreateStartForm();
  CreateRemainingForms();
}

void DestroyForms() {
  // Last made, first deleted, so a destructor can still reach the windows made before its own.
  // Each pointer is cleared before the next delete: code run by a later destructor finds null
  // instead of a window that is gone. Deleting a null pointer does nothing, so this also works
  // when only the start window was made.
  delete Form48; Form48 = nullptr;
  delete Form47; Form47 = nullptr;
  delete Form46; Form46 = nullptr;
  delete Form45; Form45 = nullptr;
  delete Form44; Form44 = nullptr;
  delete Form43; Form43 = nullptr;
  delete Form42; Form42 = nullptr;
  delete Form41; Form41 = nullptr;
  delete Form40; Form40 = nullptr;
  delete Form39; Form39 = nullptr;
  delete Form38; Form38 = nullptr;
  delete Form37; Form37 = nullptr;
  delete Form36; Form36 = nullptr;
  delete Form35; Form35 = nullptr;
  delete Form34; Form34 = nullptr;
  delete Form33; Form33 = nullptr;
  delete Form32; Form32 = nullptr;
  delete Form31; Form31 = nullptr;
  delete Form30; Form30 = nullptr;
  delete Form29; Form29 = nullptr;
  delete Form28; Form28 = nullptr;
  delete Form27; Form27 = nullptr;
  delete Form26; Form26 = nullptr;
  delete Form25; Form25 = nullptr;
  delete Form24; Form24 = nullptr;
  delete Form23; Form23 = nullptr;
  delete Form22; Form22 = nullptr;
  delete Form21; Form21 = nullptr;
  delete Form20; Form20 = nullptr;
  delete Form19; Form19 = nullptr;
  delete Form18; Form18 = nullptr;
  delete Form17; Form17 = nullptr;
  delete Form16; Form16 = nullptr;
  delete Form15; Form15 = nullptr;
  delete Form14; Form14 = nullptr;
  delete Form13; Form13 = nullptr;
  delete Form12; Form12 = nullptr;
  delete Form11; Form11 = nullptr;
  delete Form10; Form10 = nullptr;
  delete Form9; Form9 = nullptr;
  delete Form8; Form8 = nullptr;
  delete Form7; Form7 = nullptr;
  delete Form6; Form6 = nullptr;
  delete Form5; Form5 = nullptr;
  delete Form4; Form4 = nullptr;
  delete Form3; Form3 = nullptr;
  delete Form2; Form2 = nullptr;
  // The start window goes last, as it was made first; the destructors above can still use Form1.
  delete Form1; Form1 = nullptr;
  // Without this, a later CreateForms would make only the start window and return early from the
  // second stage.
  remainingCreated = false;
}
