// TForm3.Button2Click ("转变2"): the hover restorer. Every control whose hover
// look is applied (its HoverFlags entry is 0) gets its normal look back from
// the project file and is armed again (entry 1).
//
// This pass restores the about window's two link titles (entries 95 and 96);
// the main window's own titles and pictures join it with their hover handlers.
#include "platform/controls.h"
#include "player/hover_state.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/font_keys.h"
#include "project/project_keys.h"
#include "windows/about_window.h"

void TForm3::Button2Click() {
  if (!Form14) return;
  const ProjectKeys keys(projectIni());
  const struct {
    int entry;
    const char* section;
    Label* title;
  } titles[] = {{95, "htmii", Form14->Label38}, {96, "mailii", Form14->Label39}};
  for (const auto& t : titles) {
    if (HoverFlags[t.entry] != 0 || !t.title) continue;
    VclFont font = t.title->fontProps();
    FontKeys::applyLook(keys, QString::fromLatin1(t.section), font);
    t.title->setFontProps(font);
    HoverFlags[t.entry] = 1;
  }
}
