#include "player/sub_control_page.h"

#include <QFileInfo>
#include <array>

#include "album_files/ini_file.h"
#include "album_files/picture_decodes.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "player/play_families.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

namespace SubControlPage {

namespace {

// The existing files of a page's sub pictures or glyphs, by item number
// (empty: the item names none).
using PageFiles = std::array<QString, LinkFile::kItems + 1>;

PageFiles pageFiles(const LinkFile& link, int page) {
  PageFiles files;
  for (int i = 1; i <= LinkFile::kItems; ++i) files[size_t(i)] = Playback::existingMediaPath(link.picture(page, i));
  return files;
}

// Each sub picture (kind Picture, with its box's layout) or glyph (kind Button) of a page.
template <typename Picture, typename Glyph>
void forEachFile(const TForm3& form, LinkKind kind, const PageFiles& files, Picture picture, Glyph glyph) {
  for (int i = 1; i <= LinkFile::kItems; ++i) {
    Control* c = PlayFamilies::subControl(form, kind, i);
    if (!c || files[size_t(i)].isEmpty()) continue;
    if (kind == LinkKind::Picture)
      picture(files[size_t(i)], static_cast<Image*>(c)->layout());
    else
      glyph(files[size_t(i)]);
  }
}

}  // namespace

void refresh(TForm3& form) {
  PlayState& state = playState();
  const auto filesOf = [&](LinkKind kind) {
    const PlayState::Family& f = state.family(kind);
    return state.follows(kind) ? pageFiles(f.link, f.page) : PageFiles();
  };
  const PageFiles pictures = filesOf(LinkKind::Picture), glyphs = filesOf(LinkKind::Button);
  // The page before is gone: a picture or glyph of it still coming from a
  // slow disk is not shown over this one. A family this page leaves following
  // nothing (a click on another kind of main control) keeps showing what the
  // page before put in it: its pictures still come, but their errors are not
  // said over this page.
  for (int i = 1; i <= LinkFile::kItems; ++i) {
    if (auto* image = static_cast<Image*>(PlayFamilies::subControl(form, LinkKind::Picture, i))) {
      if (state.follows(LinkKind::Picture))
        image->dropPendingLoad();
      else
        image->dropPendingError();
    }
    if (auto* button = static_cast<SpeedButton*>(PlayFamilies::subControl(form, LinkKind::Button, i))) {
      if (state.follows(LinkKind::Button))
        button->dropPendingGlyph();
      else
        button->dropPendingGlyphError();
    }
  }
  // The page's sub pictures and glyphs, decoded on all cores meanwhile.
  PictureDecodes decodes;
  const auto addPicture = [&](const QString& path, const PictureLayout& layout) { decodes.addPicture(path, layout); };
  const auto addGlyph = [&](const QString& path) { decodes.addBitmap(path); };
  forEachFile(form, LinkKind::Picture, pictures, addPicture, addGlyph);
  forEachFile(form, LinkKind::Button, glyphs, addPicture, addGlyph);
  // Sub titles: the caption follows the page, empty when the item has none.
  if (state.follows(LinkKind::Label)) {
    const PlayState::Family& f = state.family(LinkKind::Label);
    for (int i = 1; i <= LinkFile::kItems; ++i)
      if (auto* l = static_cast<Label*>(PlayFamilies::subControl(form, LinkKind::Label, i)))
        l->setCaption(f.link.title(f.page, i));
  }
  // Sub pictures: a picture that exists replaces the old one; otherwise it stays.
  if (state.follows(LinkKind::Picture)) {
    for (int i = 1; i <= LinkFile::kItems; ++i)
      if (!pictures[size_t(i)].isEmpty())
        Playback::loadPictureReported(static_cast<Image*>(PlayFamilies::subControl(form, LinkKind::Picture, i)),
                                      pictures[size_t(i)]);
  }
  // Sub buttons: glyph (kept when missing), then caption.
  if (state.follows(LinkKind::Button)) {
    const PlayState::Family& f = state.family(LinkKind::Button);
    for (int i = 1; i <= LinkFile::kItems; ++i) {
      auto* b = static_cast<SpeedButton*>(PlayFamilies::subControl(form, LinkKind::Button, i));
      if (!b) continue;
      if (!glyphs[size_t(i)].isEmpty()) Playback::loadGlyphReported(b, glyphs[size_t(i)]);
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
  if (form.Image56) form.Image56->dropPendingLoad();  // a late picture of the page before
  const QString v = projectIni().ReadString("pages", "page1", QString());
  if (Playback::mediaExists(v)) Playback::loadPictureReported(form.Image56, Playback::mediaPath(v));
}

void decodeFirstPagesAhead(const TForm3& form) {
  PictureDecodes::dropAhead();
  const QString folder = Playback::programFolder();
  // A click selects the link files of its number; their pictures and glyphs
  // are those of the pictures' and the buttons' link files.
  for (int n = 1; n <= LinkFile::kControls; ++n)
    for (LinkKind kind : {LinkKind::Picture, LinkKind::Button}) {
      const LinkFile link = LinkFile::open(folder, kind, n);
      if (!QFileInfo(link.fileName()).isFile()) continue;
      forEachFile(
          form, kind, pageFiles(link, 1),
          [](const QString& path, const PictureLayout& layout) { PictureDecodes::decodeAhead(path, layout); },
          [](const QString& path) { PictureDecodes::decodeBitmapAhead(path); });
    }
}

}  // namespace SubControlPage
