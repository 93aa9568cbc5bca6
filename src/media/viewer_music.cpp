// The viewer's background music: starting a song, the song name, the song
// timer and the player's notices of TForm37.
#include "media/viewer_music.h"

#include <QFileInfo>
#include <algorithm>

#include "app/start_state.h"
#include "app/start_window.h"
#include "media/folder_picture_list.h"
#include "media/lyrics_bar_window.h"
#include "media/music_bar_window.h"
#include "media/song_bar_window.h"
#include "media/viewer_settings_window.h"
#include "media/viewer_window.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/label.h"
#include "platform/services.h"
#include "platform/speed_button.h"
#include "platform/timer.h"
#include "project/placement.h"

QString SongPath;
QString SongFileName;
QString SongStem;
QString LyricsPath;

namespace ViewerMusic {

bool viewerMode() { return Form1 && !Form1->Edit5->text().isEmpty(); }

QString musicFile(const QString& name) { return FolderPictureList::join(Form37->MusicFolder(), name); }

QString lyricsPathOf(const QString& stem) { return musicFile(stem + QStringLiteral(".lrc")); }

void openAndPlay(MediaPlayer& player, const QString& path) {
  player.close();
  player.setFileName(path);
  if (!player.open()) throw Error(MediaPlayer::cannotPlayMessage(path));
  player.play();
}

void StartSong() {
  const QString entry = Form37->SongEntry(BrowserSongIndex);
  SongPath = musicFile(entry);
  SongFileName = entry;
  SongStem = entry.left(entry.size() - 4);
  const QString lyrics = lyricsPathOf(SongStem);
  bool lyricsRead = false;
  if (QFileInfo(lyrics).isFile()) {
    LyricsPath = lyrics;
    // Lyrics that cannot be read (too large, say) are said aside; the song
    // plays, and the viewer's show goes on.
    try {
      Form46->Button1Click();
      lyricsRead = true;
    } catch (const Error& e) {
      Services::messages().showErrorAside(e.message());
    }
  }
  if (lyricsRead)
    Form46->Show();
  else
    Form46->Close();
  openAndPlay(*Form37->MediaPlayer1, SongPath);
}

void ShowSongName(const QString& name) {
  Form40->Label1->setCaption(name);
  Form40->SetWidth(Form40->Label1->width() + 6);
  // Centred on the screen the viewer covers.
  const QRect screen = Tform27::ScreenRect();
  Form40->SetLeft(screen.x() + RoundHalfEven(screen.width() / 2.0 - Form40->Width() / 2.0));
  Form40->Show();
  Form40->Timer1->setEnabled(false);
  Form40->Timer1->setInterval(3000);
  Form40->Timer1->setEnabled(true);
}

}  // namespace ViewerMusic

// The song timer: once the player rests, the next song (the first after the
// last) starts and the timer goes off, whether the start worked or not.
void TForm37::Timer1Timer() {
  if (MediaPlayer1->isPlaying()) return;
  BrowserSongIndex = BrowserSongIndex < SongCount() - 1 ? BrowserSongIndex + 1 : 0;
  try {
    SelectSong(BrowserSongIndex);
    ViewerMusic::StartSong();
  } catch (const Error&) {
  }
  Timer1->setEnabled(false);
}

// A song ended: in viewer mode with the music on, the song timer moves on.
void TForm37::MediaPlayer1Notify() {
  failuresInARow_ = 0;
  if (ViewerMusic::viewerMode() && Form39 && Form39->FlatSpeedButton7->caption() == QLatin1String("||"))
    Timer1->setEnabled(true);
}

// A song that opened but cannot be played ends like a song that played; once
// every song of the list failed in a row the music rests.
void TForm37::MediaPlayer1Failed() {
  const int failures = failuresInARow_ + 1;
  if (failures >= std::max(1, SongCount())) {
    failuresInARow_ = 0;
    return;
  }
  MediaPlayer1Notify();
  failuresInARow_ = failures;
}
