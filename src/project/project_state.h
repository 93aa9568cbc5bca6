#pragma once
// Album-wide state that the start sequence, the project loader and the main
// window share (the names other code knows them by).
#include <QString>
#include <memory>

class IniFile;

// The loader's handle on the file being shown ("\sys.dat" or an interface
// file). Re-created by every loader run; stays open after it.
extern std::unique_ptr<IniFile> LoaderIni;
extern QString LoaderIniPath;

// The album runs from a CD: media paths are used as written (TForm1.Edit1 empty).
extern bool CdAlbum;
// Length of the program folder text; 0 for a CD album. Read by the interface dialog.
extern int SkinBaseFolderLength;

// Screen size in pixels used by every centring; refreshed from TForm2.Label1/Label2.
extern int ScreenWidth;
extern int ScreenHeight;

// Offset of the rim window from the main window ([move] move0.top / move0.left).
extern int RimOffsetTop;
extern int RimOffsetLeft;

// Index of the changing picture, shared with the main window's change timer.
extern int ChangeImageIndex;
