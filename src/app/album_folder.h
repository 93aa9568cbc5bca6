#pragma once
// Where the album lives and what the command line asked for.
//
// The album folder is the folder of the running program (a built album is a
// folder holding its own copy of the player); TESSALY_ALBUM names another one.
// The command-line parameters are the ones after the program name; only the
// first counts (a picture for the viewer).
#include <QString>
#include <QStringList>

namespace AlbumFolder {

// The album folder without a trailing separator ("" for the root folder).
QString programFolder();

// The album's name: a built album's player's own name ("<name>.exe"), else
// the album folder's name.
QString albumName();

// The parameters after the program name, as the program entry recorded them.
QStringList parameters();
void setParameters(const QStringList& parameters);

// Why the album cannot be opened in `folder` (an errno value), 0 when it can:
// the folder cannot be reached (not there, no permission, a path longer than
// the system allows), or its project file could not even be named.
int whyUnopenable(const QString& folder);
// What the program says then: the folder, shortened in the middle, and the
// reason, in the program's words.
QString unopenableText(const QString& folder, int error);
// Says so when the album cannot be opened in `folder`; true then, and the
// program ends.
bool refuseUnopenable(const QString& folder);

// `path` at most `length` characters long: its middle replaced with "…".
QString shortenedPath(const QString& path, int length);

}  // namespace AlbumFolder
