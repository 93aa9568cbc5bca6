#pragma once
// Whether one clean absolute path lies in the folder another names.
#include <QString>

// `path` is the folder `root` itself or lies below it (both clean and
// absolute: no "..", no doubled or trailing slash); false for an empty root.
inline bool PathWithin(const QString& root, const QString& path) {
  if (root.isEmpty()) return false;
  if (root == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
  return path == root || path.startsWith(root + QLatin1Char('/'));
}
