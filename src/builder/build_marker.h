#pragma once
// The mark of an album output folder whose build has not ended. The build
// writes it (hidden, ".tessaly-build-unfinished") before anything else and
// removes it as its very last step, once every file is on disk; a player
// started from a folder that holds it says so and ends instead of playing
// half an album. It lists the folders the build writes into, so that the next
// build can remove the partial files a killed build left there.
#include <QString>
#include <QStringList>

namespace BuildMarker {

QString fileName();
bool unfinished(const QString& folder);
// "此相册还没有生成完毕……": the message of a player started from such a folder.
QString unfinishedText();
// The message of such a folder opened for design.
QString unfinishedDesignText();
// At the program's start, when the album folder holds an unfinished build:
// an album its project file opens for design ([sys] keep "false") is opened,
// after unfinishedDesignText(); any other start shows unfinishedText() and
// returns true (the program ends). False when the program goes on.
bool refuseUnfinished(const QString& albumFolder);

// The names of the partial files of a build's copies: ".tessaly-<16 hex>.part".
bool isPartialName(const QString& name);
// A new partial name.
QString newPartialName();

// The folders (relative to the output folder, '/'-separated) a marker lists;
// names that would leave the output folder are dropped.
QStringList foldersOf(const QString& outputFolder);
// Writes the marker with these folders and makes it durable (file and folder
// synced). False, with errno set, when it cannot be written.
bool write(const QString& outputFolder, const QStringList& folders);
// Removes the marker and syncs the folder. False, with errno set, on failure.
bool remove(const QString& outputFolder);

}  // namespace BuildMarker
