#pragma once
// Registers the program, for the current user, as the opener of a picture
// type on the freedesktop.org folders (the place of the Windows classes root):
//  - the desktop entry "tessaly-viewer.desktop" in $XDG_DATA_HOME/applications
//    ("图像浏览器", the program's path then %f, every type it opens);
//  - for a type of the program's own (".ptt"), a shared-mime-info package
//    (the row's description as comment, its glob without regard to case)
//    installed with `xdg-mime install --mode user`, and the row's icon as a
//    PNG in the user's icon theme;
//  - `xdg-mime default tessaly-viewer.desktop <type>`.
// xdg-mime runs through Services::process() with argument lists only.
//
// xdg-open where it knows no desktop reads the entry's Exec line itself and
// takes its first word as the program, quotes and all: a quoted path never
// runs there. A program whose path needs quoting (a blank in a folder name)
// is therefore named through a link of its own, $XDG_DATA_HOME/tessaly/
// tessaly-viewer, whose path stands bare; the entry quotes a path only where
// even that link's would need it.
#include <QString>

class FileAssociation {
 public:
  static const QString& entryName();  // "tessaly-viewer.desktop"
  // The MIME type of an extension the program opens (".bmp", ".jpg",
  // ".ptt", any case); empty for any other.
  static QString mimeTypeOf(const QString& extension);
  // Whether a path can stand in an Exec line as it is: letters and digits of
  // any script, and "/._-+,:@=". Any other character wants quoting or
  // escaping, or a shell would read it as something of its own.
  static bool standsBare(const QString& path);
  // The Exec value of the desktop entry: the program as it stands where it
  // can, else quoted by the desktop entry rules (string escapes included);
  // then " %f".
  static QString execLine(const QString& program);
  // The program the entry names for `program`: itself where its path stands
  // bare, else the link to it where that link's path does.
  static QString entryProgram(const QString& program);
  static QString programLinkPath();
  static QString desktopEntryPath();
  // Where the MIME package of a ProgID ("Vellant.ptt") is kept.
  static QString mimePackagePath(const QString& progId);
  static QString iconPath(const QString& mimeType);

  // One association (extension, ProgID, description, icon file, program).
  // Makes or removes the link to the program (above) as its path needs.
  // Throws Error when a file cannot be written or xdg-mime is missing or fails;
  // what was done before stays.
  static void write(const QString& extension, const QString& progId, const QString& description,
                    const QString& icon, const QString& program);
};
