/*
 * Defines the start's shared globals once, with IniFile complete here because the unique_ptr
 * destructors must delete it.
 */
#include "app/start_state.h"

#include "album_files/ini_file.h"

// Null until FormCreate opens the project file; viewer mode returns before that and leaves it
// null.
std::unique_ptr<IniFile> MainSysIni;
QString ViewerFile;
int BrowserSongIndex = -1;
QChar SkinIndexChar = QLatin1Char('0');
int MusicToggleState = 0;
int WavToggleState = 0;
int LinesToggleState = 0;
int EndeToggleState = 0;
std::unique_ptr<IniFile> ToolsIni;
QString ToolsIniPath;
QImage WorkBitmap1;
QImage WorkBitmap2;
QImage WorkBitmap3;
QImage WorkJpeg1;
QImage WorkJpeg2;
