#include "player/sub_control_activation.h"

#include <QFileInfo>
#include <QPointer>

#include "album_files/album_path.h"
#include "album_files/read_ahead.h"

#include "platform/controls.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/play_errors.h"
#include "player/play_families.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/prompt_sound.h"

namespace SubControlActivation {

namespace {

bool isPictureFile(const QString& path) {
  try {
    pictureKindForPath(path);
    return true;
  } catch (const Error&) {
    return false;
  }
}

void showText(Memo* memo, const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  memo->setLines(lines);
}

// Sub-control activations so far: one whose text comes late is made when it
// comes only if no other came after it.
int t_activations = 0;
// How long an activation waits for its text before it goes on without it.
constexpr int kTextWaitMs = 100;

// The item's text into the memo; one too large or unreadable is reported and
// the click goes on.
void showItemText(Memo* memo, const PlayState& state, int page, int item) {
  QString text;
  bool read = false;
  try {
    read = LinkFile::readText(Playback::programFolder(), page, state.ActiveLinkCode, item, text);
  } catch (const Error& e) {
    if (!e.message().isEmpty()) PlayErrors::say(e.message());
  }
  if (read) showText(memo, text);
}

}  // namespace

void activate(TForm3& form, LinkKind kind, int item) {
  if (item < 1 || item > LinkFile::kItems) return;
  const PlayState& state = playState();
  const PlayState::Family& family = state.family(kind);
  const int page = family.page;
  const int serial = ++t_activations;

  // 0. The item's text from memory; one that must be read (changed since, a
  // disk that stalls) is read by the reader, and the click is made when it
  // comes, unless another came first. A text held answers meanwhile and
  // comes into the memo again when it comes changed.
  const bool showsText = form.Memo1 && form.Memo1->isVisibleTo(&form);
  if (showsText) {
    const QString textPath = AlbumPath::resolve(Playback::programFolder(),
                                                LinkFile::textStoredName(page, state.ActiveLinkCode, item));
    QPointer<TForm3> window(&form);
    if (!ReadAhead::heldWithin(ReadAhead::Needs{{}, {textPath}}, kTextWaitMs, &form,
                               [window, kind, item, serial, page](bool waited) {
                                 if (!window || serial != t_activations) return;
                                 if (waited) activate(*window, kind, item);
                                 else if (window->Memo1) showItemText(window->Memo1, playState(), page, item);
                               }))
      return;
  }

  // 1. The link path, before anything that can fail.
  const QString value = family.link.link(page, item);
  const bool exists = Playback::mediaExists(value);
  const QString path = value.isEmpty() ? Playback::mediaBase() : Playback::mediaPath(value);
  if (form.Edit6) form.Edit6->setText(path);

  // 2. The shared picture takes the linked file only when it is a picture.
  if (form.Image54 && form.Image54->isVisibleTo(&form) && exists && isPictureFile(path))
    Playback::loadPictureReported(form.Image54, path);

  // 3. The item's text; one too large is reported and the click goes on.
  if (showsText) showItemText(form.Memo1, state, page, item);

  // 4. Opening, in play mode only.
  if (Playback::playMode() && exists) {
    if (Playback::settingsToggleOn("SpeedButton39", "lines") &&
        Playback::settingsToggleOn("SpeedButton40", "ende")) {
      Services::shell().openFile(path);
      if (form.Panel1 && form.Panel1->isVisibleTo(&form)) form.Button8Click();
    } else {
      form.Button8Click();
    }
  }

  // 5. The sub control's own click sound.
  PromptSound::playSection(form, PlayFamilies::subSection(kind, item));
}

}  // namespace SubControlActivation
