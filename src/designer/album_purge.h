#pragma once
// The new album's purge of the old album's data files: a snapshot of the files
// directly in the album's "DATA" folder named "*.txt" or "*.ini" (in any
// case: link files, link texts, "begin.txt"), deleted one per step of the
// designer's Timer4. Only files directly in "DATA" go (a link is removed as a
// link, never what it points to); a "DATA" that leads outside the album folder
// is not purged at all.
#include <QString>
#include <QStringList>

// Entries of the snapshot, and the position of the next one to delete.
extern int PurgeCount;
extern int PurgeIndex;

namespace AlbumPurge {

// Takes the snapshot of the album in `programFolder`: PurgeIndex 0,
// PurgeCount the number of files listed.
void prepare(const QString& programFolder);

// The files of the snapshot (names within "DATA").
const QStringList& files();

// "DATA" leads outside the album folder: the snapshot is empty.
bool leadsOutside();
QString outsideMessage();

// Deletes the file at PurgeIndex (one that cannot be deleted is skipped) and
// steps on; after the last one PurgeCount is 0.
void step();

}  // namespace AlbumPurge
