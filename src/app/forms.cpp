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

void CreateForms() {
  Form1 = new TForm1();
  Form2 = new TForm2();
  Form3 = new TForm3();
  Form4 = new TForm4();
  Form5 = new TForm5();
  Form6 = new TForm6();
  Form7 = new TForm7();
  Form8 = new TForm8();
  Form9 = new TForm9();
  Form10 = new TForm10();
  Form11 = new TForm11();
  Form12 = new TForm12();
  Form13 = new TForm13();
  Form14 = new TForm14();
  Form15 = new TForm15();
  Form16 = new TForm16();
  Form17 = new TForm17();
  Form18 = new TForm18();
  Form19 = new TForm19();
  Form20 = new TForm20();
  Form21 = new TForm21();
  Form22 = new TForm22();
  Form23 = new TForm23();
  Form24 = new TForm24();
  Form25 = new TForm25();
  Form26 = new TForm26();
  Form27 = new Tform27();
  Form28 = new TForm28();
  Form29 = new TForm29();
  Form30 = new TForm30();
  Form31 = new TForm31();
  Form32 = new TForm32();
  Form33 = new TForm33();
  Form34 = new TForm34();
  Form35 = new TForm35();
  Form36 = new TForm36();
  Form37 = new TForm37();
  Form38 = new TForm38();
  Form39 = new TForm39();
  Form40 = new TForm40();
  Form41 = new TForm41();
  Form42 = new TForm42();
  Form43 = new TForm43();
  Form44 = new TForm44();
  Form45 = new TForm45();
  Form46 = new TForm46();
  Form47 = new TForm47();
  Form48 = new TForm48();
  HintSwitch::applyDefinitionFlags();
}

void DestroyForms() {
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
  delete Form1; Form1 = nullptr;
}
