/*
 * Decides whether the prompt sound may play, starts it, and reports the sounds that fail.
 * playSection hands the file to MediaPlayer1, goes on through Button5Click and lets an Error out;
 * clickSound and playSectionReportedOnce catch it and turn it into a message. Files already
 * reported are remembered until the program ends.
 */
#include "player/prompt_sound.h"

#include <QSet>

#include "album_files/ini_file.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/main_window.h"
#include "player/play_errors.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

namespace PromptSound {

bool allowed(const TForm3& form) {
  // Without a Button11 the marker is empty, which blocks neither mode by itself; play mode still
  // asks the toggle.
  const QString marker = form.Button11 ? form.Button11->caption() : QString();
  if (!Playback::playMode()) return marker != QLatin1String("vorn");
  return marker.isEmpty() && Playback::settingsToggleOn("SpeedButton38", "wav");
}

void play(TForm3& form) {
  if (!form.MediaPlayer1 || !allowed(form)) return;
  // The sound open already is not closed first: opened again, it keeps what
  // the media framework loaded and plays from its start.
  MediaPlayer& player = *form.MediaPlayer1;
  if (player.open()) player.play();
}

void playSection(TForm3& form, const QString& section, const QString& key) {
  const QString value = projectIni().ReadString(section, key, QString());
  if (!Playback::mediaExists(value)) return;
  if (form.MediaPlayer1) form.MediaPlayer1->setFileName(Playback::mediaPath(value));
  form.Button5Click();
}

void clickSound(TForm3& form, const QString& section) {
  try {
    playSection(form, section);
  } catch (const Error& e) {
    PlayErrors::say(e.message());
  }
}

void playSectionReportedOnce(TForm3& form, const QString& section, const QString& key) {
  static QSet<QString> reported;
  try {
    playSection(form, section, key);
  } catch (const Error& e) {
    // The stored value is the key, so two sections naming the same file share one message.
    const QString file = projectIni().ReadString(section, key, QString());
    if (reported.contains(file)) return;
    reported.insert(file);
    PlayErrors::say(e.message());
  }
}

void playerFailed(TForm3& form, const QString& reason) {
  static QSet<QString> reported;
  // Kept apart from the set in playSectionReportedOnce, so each route can report the same file
  // once.
  const QString file = form.MediaPlayer1 ? form.MediaPlayer1->fileName() : QString();
  if (reported.contains(file)) return;
  reported.insert(file);
  Services::messages().showErrorAside(reason.isEmpty() ? MediaPlayer::cannotPlayMessage(file) : reason);
}

}  // namespace PromptSound
