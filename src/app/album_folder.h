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

// The parameters after the program name, as the program entry recorded them.
QStringList parameters();
void setParameters(const QStringList& parameters);

}  // namespace AlbumFolder
