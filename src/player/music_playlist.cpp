/*
 * Keeps the background music going through a cycle of player notices and timer polls. A notice
 * enables Timer3; a poll that finds the player idle moves AlbumSongIndex on, starts that song and
 * disables the timer. A refused song leaves the timer to failed(), which keeps it running for the
 * next song or stops it. The index, failure count and reported songs are shared by the whole
 * process.
 */
#include "player/music_playlist.h"

#include <QSet>

#include "album_files/ini_file.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

int AlbumSongIndex = 0;

namespace {
QSet<QString>& reportedSongs() {
  static QSet<QString> reported;
  return reported;
}
// Counts refusals since the last notice, playing poll or reset; it is what ends the cycle when no
// song can be played.
int failuresInARow = 0;

int songCount() { return projectIni().ReadInteger("song", "how", 0); }
}  // namespace

void MusicPlaylist::reset() {
  reportedSongs().clear();
  failuresInARow = 0;
}

void MusicPlaylist::notify(TForm3& form) {
  failuresInARow = 0;
  if (form.Timer3) form.Timer3->setEnabled(true);
}

void MusicPlaylist::failed(TForm3& form, const QString& message) {
  const QString song = form.MediaPlayer2 ? form.MediaPlayer2->fileName() : QString();
  // Said aside: the music never stops the album, nor waits for a person.
  if (!reportedSongs().contains(song)) {
    reportedSongs().insert(song);
    Services::messages().showErrorAside(message);
  }
  // Go on with the next song, unless the whole list failed in a row.
  if (++failuresInARow >= qMax(1, songCount())) {
    failuresInARow = 0;
    if (form.Timer3) form.Timer3->setEnabled(false);
  } else if (form.Timer3) {
    form.Timer3->setEnabled(true);
  }
}

void MusicPlaylist::playerFailed(TForm3& form, const QString& reason) {
  const QString song = form.MediaPlayer2 ? form.MediaPlayer2->fileName() : QString();
  failed(form, reason.isEmpty() ? MediaPlayer::cannotPlayMessage(song) : reason);
}

bool MusicPlaylist::playSong(TForm3& form, int k) {
  const QString stored = projectIni().ReadString("song", "song" + QString::number(k), QString());
  if (!Playback::mediaExists(stored) || !form.MediaPlayer2) return true;
  MediaPlayer& player = *form.MediaPlayer2;
  player.close();
  player.setFileName(Playback::mediaPath(stored));
  if (!player.open()) {
    failed(form, MediaPlayer::cannotPlayMessage(player.fileName()));
    return false;
  }
  player.play();
  return true;
}

void MusicPlaylist::poll(TForm3& form) {
  if (form.MediaPlayer2 && form.MediaPlayer2->isPlaying()) {
    failuresInARow = 0;
    return;
  }
  bool keepPolling = false;
  if (Playback::settingsToggleOn("SpeedButton37", "music")) {
    ++AlbumSongIndex;
    // Indexes run from 0 to the count less one: with three songs, index 3 is past the end and goes
    // back to 0 when cyc is set.
    if (AlbumSongIndex < songCount()) {
      keepPolling = !playSong(form, AlbumSongIndex);
    } else if (projectIni().ReadBool("song", "cyc", false)) {
      AlbumSongIndex = 0;
      keepPolling = !playSong(form, 0);
    }
  }
  // A refused song leaves the poll to its failure handling.
  if (!keepPolling && form.Timer3) form.Timer3->setEnabled(false);
}

void TForm3::MediaPlayer2Notify() { MusicPlaylist::notify(*this); }

void TForm3::Timer3Timer() { MusicPlaylist::poll(*this); }
