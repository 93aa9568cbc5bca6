#pragma once
// Interface files ("介面文件", "*.dat"): a saved copy of the whole project file
// under a name of the user's choice, and the load that makes such a copy the
// project file again and rebuilds every album window from it.
#include <QString>

class IniFile;

namespace InterfaceFile {

// The dialogs' filter.
QString filter();
// The refusal of a file that is no interface file.
QString notInterfaceMessage();

// The album's own project file ("\sys.dat") or its undo snapshot ("\bak.dat"):
// never saved over nor loaded as an interface file.
bool isAlbumOwnFile(const QString& path);

// Saving: [sys] keep "true" is written through `project` (a handle on the
// program folder's "\sys.dat"), the save dialog runs (it asks no overwrite
// question of its own), the project file is copied to the chosen file (an
// existing file only after the user's Yes), and keep "false" is written back
// on every way out, an error in the copy included. True when a file was
// written.
bool save(IniFile& project);

// Loading. A menu load takes the album kind from the file's [sys] cdrom; a
// wizard load always makes an ordinary album and leaves the palette hidden.
// A file the interface check refuses (project/interface_check.h: [sys] keep
// neither "true" nor "false", no regular file, too large), or the album's own
// project file or snapshot, is refused with its message after a beep and
// nothing changes. Takes no undo backup. True when the file was loaded.
enum class Kind { Menu, Wizard };
bool load(const QString& file, Kind kind);

}  // namespace InterfaceFile
