#include "player/sub_control_activation.h"

#include <QFileInfo>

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

}  // namespace

void activate(TForm3& form, LinkKind kind, int item) {
  if (item < 1 || item > LinkFile::kItems) return;
  const PlayState& state = playState();
  const PlayState::Family& family = state.family(kind);
  const int page = family.page;

  // 1. The link path, before anything that can fail.
  const QString value = family.link.link(page, item);
  const bool exists = Playback::mediaExists(value);
  const QString path = value.isEmpty() ? Playback::mediaBase() : Playback::mediaPath(value);
  if (form.Edit6) form.Edit6->setText(path);

  // 2. The shared picture takes the linked file only when it is a picture.
  if (form.Image54 && form.Image54->isVisibleTo(&form) && exists && isPictureFile(path))
    Playback::loadPictureReported(form.Image54, path);

  // 3. The item's text; one too large is reported and the click goes on.
  if (form.Memo1 && form.Memo1->isVisibleTo(&form)) {
    QString text;
    bool read = false;
    try {
      read = LinkFile::readText(Playback::programFolder(), page, state.ActiveLinkCode, item, text);
    } catch (const Error& e) {
      PlayErrors::say(e.message());
    }
    if (read) showText(form.Memo1, text);
  }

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
