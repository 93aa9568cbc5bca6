#pragma once
// State the start of the program settles for the rest of the run (the names
// other code knows them by). The loader's part of it is project/project_state.h.
#include <QChar>
#include <QImage>
#include <QString>
#include <memory>

class IniFile;

// The start-up handle on the program folder's "\sys.dat" (mode, test-run and
// interface keys). Not opened in viewer mode.
extern std::unique_ptr<IniFile> MainSysIni;

// The picture named on the command line (viewer mode); empty otherwise.
extern QString ViewerFile;

// Song of the picture viewer's background music (per-user `svk2`, -1 = none).
extern int BrowserSongIndex;

// Interface chosen at start: '0' for "\sys.dat", '1'..'6' for [shell] skins1..6.
extern QChar SkinIndexChar;

// Start states of the four option toggles of the system settings window.
extern int MusicToggleState;
extern int WavToggleState;
extern int LinesToggleState;
extern int EndeToggleState;

// The designer's user tools ("\DATA\TOOLS\tool.ini"), opened at a design start.
extern std::unique_ptr<IniFile> ToolsIni;
extern QString ToolsIniPath;

// Work images of picture loading (main window and picture viewer), kept all run.
extern QImage WorkBitmap1;
extern QImage WorkBitmap2;
extern QImage WorkBitmap3;
extern QImage WorkJpeg1;
extern QImage WorkJpeg2;
