#pragma once
// The handle on the project file that the album's secondary windows (the about
// and system settings windows, the rim window and its motion settings) read and
// write through: SettingsIni (player/project_ini.h), opened anew at each of
// their activations.
#include <QString>

class IniFile;

namespace SettingsFile {

// The about and system settings windows: the program folder's "\sys.dat"
// while the designer shows; for a CD album TForm1.Edit2 (made absolute with
// the program folder once, when it is "\sys.dat"); else the media base folder
// + TForm1.Edit2.
void openForAlbumWindow();
// The rim window and its motion settings: the program folder's "\sys.dat".
void openProgramFolderFile();

// SettingsIni for writing; opened on the program folder's "\sys.dat" when no
// window has opened it yet.
IniFile& writable();

// Reads through SettingsIni (defaults when it is not open).
QString text(const QString& section, const QString& key, const QString& def = QString());
int integer(const QString& section, const QString& key, int def);
bool flag(const QString& section, const QString& key, bool def = false);
// [sys] keep: "true" is play mode; "false" (also when missing) design mode.
bool playMode();
bool designMode();

}  // namespace SettingsFile
