#pragma once
// The names of folders, for lookups without regard to case: one index per
// folder (known by its device and inode, not by a path), made from a listing
// of a descriptor the caller opened and then kept up to date with the names
// that change (inotify on that folder), so that a lookup lists no folder
// again while its names come and go. Where a folder cannot be watched, the
// changes came faster than they could be told, or its modification time
// moved with no change told (a network share changed on its server), it is
// listed afresh, at most every few hundred milliseconds (the last listing
// answers meanwhile).
#include <QList>
#include <QString>

namespace FolderIndex {

// What the listing tells of a name: a folder, something else (a regular file,
// a FIFO ...), or nothing sure (a symbolic link, or a file system that does
// not tell): the caller looks at the name where it needs to know.
enum class Kind { Folder, Other, Unknown };

struct Name {
  QString name;
  Kind kind;
};

// The names in the folder open as `folder` (a descriptor open for reading,
// O_DIRECTORY; the caller keeps and closes it) whose case-folded form is
// `folded`, in name order. Nothing is opened but `folder` itself.
QList<Name> namesFolding(int folder, const QString& folded);

}  // namespace FolderIndex
