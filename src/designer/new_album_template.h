#pragma once
// The project file of a new album (the start window's Memo1 for a hard-disk
// album, Memo2 for a CD album): [sys] keep "false" (a CD album also cdrom 1)
// and every section of the eight palette families free, `visible` "false",
// so the palette allocates member 1 of each family in the new album.
#include <QString>
#include <QStringList>

namespace NewAlbumTemplate {

QStringList lines(bool cdAlbum);

// Saves the lines as the project file at `path`, GBK with CR LF after each
// line, replacing the file whole. Throws Error when it cannot be written.
void write(const QStringList& lines, const QString& path);

// What the user is told when the program cannot start again on the new album.
QString restartFailedText();

}  // namespace NewAlbumTemplate
