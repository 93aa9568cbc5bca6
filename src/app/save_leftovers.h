#pragma once
// Temporary files a save leaves behind when the program is killed in the
// middle of it: every save of an album file writes a hidden temporary file
// beside its target (".sys.dat.tessaly-AbCdEf", platform/atomic_file.h) and
// renames it over the target. At start the leftovers of earlier runs are
// removed from the album folder and its data folder, so that nothing (the
// album builder included) takes them for album files. Only names of that
// shape, which only this program makes, that are plain files older than this
// process: never a name a person could have given a file of theirs.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace SaveLeftovers {

// The moment this process started (nanoseconds since the epoch).
qint64 processStartNs();

// Whether `name` is the name of a save's temporary file.
bool isLeftover(const QString& name);

// Removes the leftovers modified before `beforeNs` from the album folder and
// its data folder; returns the paths removed.
QStringList remove(const QString& albumFolder, qint64 beforeNs = processStartNs());

}  // namespace SaveLeftovers
