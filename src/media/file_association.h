#pragma once
// Registers the program, for the current user, as the opener of a picture
// type on the freedesktop.org folders (the place of the Windows classes root):
//  - the desktop entry "tessaly-viewer.desktop" in $XDG_DATA_HOME/applications
//    ("图像浏览器", the program's quoted path then %f, every type it opens);
//  - for a type of the program's own (".ptt"), a shared-mime-info package
//    (the row's description as comment, its glob without regard to case)
//    installed with `xdg-mime install --mode user`, and the row's icon as a
//    PNG in the user's icon theme;
//  - `xdg-mime default tessaly-viewer.desktop <type>`.
// xdg-mime runs through Services::process() with argument lists only.
#include <QString>

class FileAssociation {
 public:
  static const QString& entryName();  // "tessaly-viewer.desktop"
  // The MIME type of an extension the program opens (".bmp", ".jpg",
  // ".ptt", any case); empty for any other.
  static QString mimeTypeOf(const QString& extension);
  // The Exec value of the desktop entry: the program quoted by the desktop
  // entry rules (string escapes included), then " %f".
  static QString execLine(const QString& program);
  static QString desktopEntryPath();
  // Where the MIME package of a ProgID ("Vellant.ptt") is kept.
  static QString mimePackagePath(const QString& progId);
  static QString iconPath(const QString& mimeType);

  // One association (extension, ProgID, description, icon file, program).
  // Throws Error when a file cannot be written or xdg-mime is missing or fails;
  // what was done before stays.
  static void write(const QString& extension, const QString& progId, const QString& description,
                    const QString& icon, const QString& program);
};
