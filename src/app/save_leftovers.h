#pragma once
// Temporary files a save leaves behind when the program is killed in the
// middle of it: every save writes a temporary file beside its target
// ("sys.dat.AbCdEf") and renames it over the target. At start the leftovers of
// earlier runs are removed, so that nothing (the album builder included) takes
// them for album files. Only names of exactly that shape, of the files this
// program saves, that are older than this process and are plain files.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace SaveLeftovers {

// The moment this process started (nanoseconds since the epoch).
qint64 processStartNs();

// Whether `name` is a leftover of a save of the project file or its undo
// snapshot (album folder), or of a link file or an item text (data folder).
bool isLeftoverOfAlbumFile(const QString& name);
bool isLeftoverOfDataFile(const QString& name);

// Removes the leftovers modified before `beforeNs` from the album folder and
// its data folder; returns the paths removed.
QStringList remove(const QString& albumFolder, qint64 beforeNs = processStartNs());

}  // namespace SaveLeftovers
