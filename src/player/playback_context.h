#pragma once
// What the main window's play-time routines read from the rest of the album:
// the media base folder (TForm1.Edit1), the program folder (TForm1.Edit4), the
// mode ([sys] keep), media paths, the option toggles of the system settings
// window and the main window's components by name.
#include <QObject>
#include <QString>

class IniFile;
class Image;
class SpeedButton;

namespace Playback {

// TForm1.Edit1: the base folder of media paths (empty for a CD album).
QString mediaBase();
// TForm1.Edit4: the program folder (link files and item texts live under it).
QString programFolder();

// [sys] keep of the project file, default "false"; only "true" plays.
QString keep();
bool playMode();

// A stored media path joined to the media base folder.
QString mediaPath(const QString& stored);
// The stored media path names an existing file (never a folder or an empty value).
bool mediaExists(const QString& stored);
// mediaPath when mediaExists, else empty (the path looked up once).
QString existingMediaPath(const QString& stored);

// The caption a toggle of the system settings window shows ("SpeedButton39");
// empty when the window has no such toggle.
QString settingsToggleCaption(const QString& component);
// The toggle shows its section's `caption` text (exact comparison).
bool settingsToggleOn(const QString& component, const QString& section);

// Loads a picture file into a picture box or a speed button's glyph. A file
// that cannot be read or decoded is said (PlayErrors::say: in play, aside)
// and the control keeps what it showed; returns
// whether the picture was loaded. A slow disk
// holds the event up at most its deadline (EventDeadline), and the picture
// comes into its box when read (true is returned then; an error is said
// aside when it comes, and not at all once its page went).
bool loadPictureReported(Image* image, const QString& path);
bool loadGlyphReported(SpeedButton* button, const QString& path);
// The same for a picture a timer or a mouse move loads again and again: a
// file that cannot be read is reported only the first time in a run.
bool loadPictureReportedOnce(Image* image, const QString& path);

// A named component of a window (objectName), or nullptr.
template <typename T>
T* part(const QObject* window, const QString& name) {
  return window ? window->findChild<T*>(name) : nullptr;
}

}  // namespace Playback
