#include "player/sub_control_page.h"

#include "platform/controls.h"
#include "platform/ini_file.h"
#include "platform/picture_decodes.h"
#include "player/main_window.h"
#include "player/play_families.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

namespace SubControlPage {

namespace {

// The page's sub pictures and glyphs, decoded on all cores ahead of refresh.
void listPage(TForm3& form, PictureDecodes& decodes) {
  const PlayState& state = playState();
  for (LinkKind kind : {LinkKind::Picture, LinkKind::Button}) {
    if (!state.follows(kind)) continue;
    const PlayState::Family& f = state.family(kind);
    for (int i = 1; i <= LinkFile::kItems; ++i) {
      const QString v = f.link.picture(f.page, i);
      Control* c = PlayFamilies::subControl(form, kind, i);
      if (!c || !Playback::mediaExists(v)) continue;
      if (kind == LinkKind::Picture)
        decodes.addPicture(Playback::mediaPath(v), static_cast<Image*>(c)->layout());
      else
        decodes.addBitmap(Playback::mediaPath(v));
    }
  }
  decodes.start();
}

}  // namespace

void refresh(TForm3& form) {
  PictureDecodes decodes;
  listPage(form, decodes);
  PlayState& state = playState();
  // Sub titles: the caption follows the page, empty when the item has none.
  if (state.follows(LinkKind::Label)) {
    const PlayState::Family& f = state.family(LinkKind::Label);
    for (int i = 1; i <= LinkFile::kItems; ++i)
      if (auto* l = static_cast<Label*>(PlayFamilies::subControl(form, LinkKind::Label, i)))
        l->setCaption(f.link.title(f.page, i));
  }
  // Sub pictures: a picture that exists replaces the old one; otherwise it stays.
  if (state.follows(LinkKind::Picture)) {
    const PlayState::Family& f = state.family(LinkKind::Picture);
    for (int i = 1; i <= LinkFile::kItems; ++i) {
      const QString v = f.link.picture(f.page, i);
      if (Playback::mediaExists(v))
        Playback::loadPictureReported(
            static_cast<Image*>(PlayFamilies::subControl(form, LinkKind::Picture, i)),
            Playback::mediaPath(v));
    }
  }
  // Sub buttons: glyph (kept when missing), then caption.
  if (state.follows(LinkKind::Button)) {
    const PlayState::Family& f = state.family(LinkKind::Button);
    for (int i = 1; i <= LinkFile::kItems; ++i) {
      auto* b = static_cast<SpeedButton*>(PlayFamilies::subControl(form, LinkKind::Button, i));
      if (!b) continue;
      const QString v = f.link.picture(f.page, i);
      if (Playback::mediaExists(v)) Playback::loadGlyphReported(b, Playback::mediaPath(v));
      b->setCaption(f.link.title(f.page, i));
    }
  }
}

void showItems(TForm3& form) {
  const PlayState& state = playState();
  for (LinkKind kind : {LinkKind::Button, LinkKind::Label, LinkKind::Picture}) {
    if (!PlayFamilies::markerSet(form, kind)) continue;
    const PlayState::Family& f = state.family(kind);
    const LinkField tested = kind == LinkKind::Picture ? LinkField::Picture : LinkField::Link;
    for (int i = 1; i <= LinkFile::kItems; ++i) {
      if (projectIni().ReadString(PlayFamilies::subSection(kind, i), "visible", "false") !=
          QLatin1String("true"))
        continue;
      if (!Playback::mediaExists(f.link.read(tested, f.page, i))) continue;
      if (Control* c = PlayFamilies::subControl(form, kind, i)) c->setVisible(true);
    }
  }
}

void showFirstPagePicture(TForm3& form) {
  if (form.Image53) form.Image53->setVisible(false);
  const QString v = projectIni().ReadString("pages", "page1", QString());
  if (Playback::mediaExists(v)) Playback::loadPictureReported(form.Image56, Playback::mediaPath(v));
}

}  // namespace SubControlPage
