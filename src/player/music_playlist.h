#pragma once
// The background music list of [song] on the main window's MediaPlayer2: the
// player's end notice switches the 500 ms poll Timer3 on; the poll starts the
// next song (the first again when [song] cyc is set) and switches it off.
//
// A song that cannot be played is said aside once for the run, in a box that
// stops nothing (MediaPlayer::cannotPlayMessage), and the list goes on with
// the next one; when every song of the list has failed in a row the poll
// stops until the music switch is pressed again.
#include <QString>

class TForm3;

// Index of the current song in [song] (0-based).
extern int AlbumSongIndex;

class MusicPlaylist {
 public:
  // TForm3.MediaPlayer2Notify: a play ended, was stopped, or the switch came on.
  static void notify(TForm3& form);
  // TForm3.Timer3Timer: one poll.
  static void poll(TForm3& form);
  // The player could not play its file (reported by the player after the open).
  static void playerFailed(TForm3& form, const QString& reason);
  // Forgets which songs were reported (a new album).
  static void reset();

 private:
  // Plays song k when its file exists; false when the player refused it.
  static bool playSong(TForm3& form, int k);
  static void failed(TForm3& form, const QString& message);
};
