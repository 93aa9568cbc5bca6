#pragma once
// Stored album paths ("\DATA\pic\1.jpg", relative to the album folder with a
// leading backslash) and the files they name. Albums come from a case-insensitive
// file system: each component is matched without regard to case when the exact
// name is missing. The only way album code turns a stored path into a file.
#include <QString>

namespace AlbumPath {

// Joins a base folder (may be empty: then the stored path is used as written,
// relative to the root of the file system that holds the album) and a stored
// path; backslashes become slashes; each component resolved case-insensitively.
// Returns the path of the existing entry, or the plain joined path when none exists.
QString resolve(const QString& base, const QString& stored);

// resolve() names an existing regular file (never a folder).
bool fileExists(const QString& base, const QString& stored);

// Back to the stored form: "\data\pic\1.jpg" relative to the album folder.
// Returns an empty string when the file is not inside the album folder.
QString toStored(const QString& albumFolder, const QString& file);

// True when the stored path, joined to the album folder, stays inside it
// (a ".." that climbs out is outside).
bool staysInside(const QString& albumFolder, const QString& stored);

}  // namespace AlbumPath
