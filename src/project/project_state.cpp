/*
 * Gives the loader's shared state its start values; LoaderIni is null until a file is opened.
 */
#include "project/project_state.h"

#include "album_files/ini_file.h"

std::unique_ptr<IniFile> LoaderIni;
QString LoaderIniPath;
bool CdAlbum = false;
int SkinBaseFolderLength = 0;
int ScreenWidth = 1024;
int ScreenHeight = 768;
int RimOffsetTop = 0;
int RimOffsetLeft = 0;
int ChangeImageIndex = 0;
