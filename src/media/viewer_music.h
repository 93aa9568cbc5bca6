#pragma once
// The picture viewer's background music: the songs of the music folder (the
// playlist of TForm37) play one after the other, in a loop, with their
// lyrics. The music bar TForm39 and the settings window's double-click start
// songs through StartSong; the song name bar TForm40 shows a started song's
// name for three seconds through ShowSongName.
#include <QString>

class MediaPlayer;

// The song last started: its full path, its file name and the name without
// its last four characters (".mp3").
extern QString SongPath;
extern QString SongFileName;
extern QString SongStem;
// The lyrics file the lyrics bar loads, or "try" for the lyrics maker's test.
extern QString LyricsPath;

namespace ViewerMusic {

// Plays the playlist entry at BrowserSongIndex: its lyrics bar shown with
// "<stem>.lrc" beside it, or closed without one; then the player opens the
// song and plays. Throws Error when there is no such entry, its lyrics
// cannot be read or the song cannot be opened or played.
void StartSong();
// The name in the song name bar, centred on the viewer, for three seconds.
void ShowSongName(const QString& name);
// Opens a song file in a player (letting go of the one before) and plays it.
// Throws Error when the file cannot be opened.
void openAndPlay(MediaPlayer& player, const QString& path);
// music folder + "/" + name
QString musicFile(const QString& name);
// music folder + "/" + stem + ".lrc"
QString lyricsPathOf(const QString& stem);
// The program shows a picture named on its command line.
bool viewerMode();

}  // namespace ViewerMusic
