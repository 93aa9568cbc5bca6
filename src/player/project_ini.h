#pragma once
// The main window's handle on the project file in use (play: TForm1.Edit1 +
// TForm1.Edit2; design: the program folder's "\sys.dat"). Re-created whenever the
// project file changes; every key of the main window's play-time handlers, tool
// controls and hover looks is read through it.
#include <QString>
#include <memory>

class IniFile;

extern std::unique_ptr<IniFile> ProjectIni;
// The path ProjectIni was last opened on.
extern QString PlayIniPath;

// Opens ProjectIni on path (replacing the old handle) and sets PlayIniPath.
void OpenProjectIni(const QString& path);

// ProjectIni, or an empty file when it is not open yet (every key reads its default).
const IniFile& projectIni();

// ProjectIni for writing (design commands); throws Error when no project file
// is open.
IniFile& writableProject();

// The settings windows' handle (TForm14, TForm15, TForm29, TForm30 and the
// settings dialogs): a new handle on SettingsIniPath at each activation of
// such a window; the previous one is no longer used.
extern std::unique_ptr<IniFile> SettingsIni;
extern QString SettingsIniPath;

// Opens SettingsIni on path (replacing the old handle) and sets SettingsIniPath.
void OpenSettingsIni(const QString& path);

// SettingsIni, or an empty file when it is not open yet.
const IniFile& settingsIni();
