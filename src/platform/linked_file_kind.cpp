/*
 * Judges a file by two types from Qt's MIME database: one from name and content together, one from
 * content alone. If either is runnable the answer is false; otherwise the first must be one of the
 * shown types. Both overloads apply this rule, one to a path and one to a name with leading bytes.
 */
#include "platform/linked_file_kind.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>

namespace LinkedFileKind {

namespace {

// Types that run something when opened: programs, scripts (they all derive
// from application/x-executable), libraries and desktop launchers.
bool isRunnable(const QMimeType& type) {
  static const char* const kinds[] = {"application/x-executable", "application/x-sharedlib",
                                      "application/x-desktop", "application/x-ms-dos-executable",
                                      "application/x-msdownload", "application/x-bat",
                                      "application/x-ms-shortcut"};
  for (const char* kind : kinds)
    if (type.inherits(QLatin1String(kind))) return true;
  return false;
}

// Types a viewer or an office program shows.
bool isShown(const QMimeType& type) {
  const QString name = type.name();
  for (const char* prefix : {"image/", "audio/", "video/", "application/vnd.oasis.opendocument.",
                             "application/vnd.openxmlformats-officedocument."})
    if (name.startsWith(QLatin1String(prefix))) return true;
  static const char* const kinds[] = {
      "text/plain",          "text/html",         "application/xhtml+xml", "text/csv",
      "text/markdown",       "text/rtf",          "application/rtf",       "application/pdf",
      "application/msword",  "application/vnd.ms-excel", "application/vnd.ms-powerpoint",
      "application/vnd.ms-works", "application/x-mswrite", "application/vnd.wordperfect",
      "application/epub+zip", "inode/directory"};
  // Names are compared exactly, so a type that only descends from text/plain, as many source code
  // types do, does not count as shown.
  for (const char* kind : kinds)
    if (name == QLatin1String(kind)) return true;
  return false;
}

}  // namespace

bool opensWithoutAsking(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return true;
  const QMimeDatabase db;
  const QMimeType byNameAndContent = db.mimeTypeForFile(info);
  const QMimeType byContent = db.mimeTypeForFile(info, QMimeDatabase::MatchContent);
  // A shell script saved as notes.txt can pass as text by its name, but the lookup by content
  // alone still finds a script type and the answer is false.
  if (isRunnable(byNameAndContent) || isRunnable(byContent)) return false;
  return isShown(byNameAndContent);
}

bool opensWithoutAsking(const QString& fileName, const QByteArray& head) {
  const QMimeDatabase db;
  // Both lookups cut the data at kHeadBytes, so passing a longer head does not change the answer.
  const QMimeType byNameAndContent = db.mimeTypeForFileNameAndData(fileName, head.left(kHeadBytes));
  const QMimeType byContent = db.mimeTypeForData(head.left(kHeadBytes));
  if (isRunnable(byNameAndContent) || isRunnable(byContent)) return false;
  return isShown(byNameAndContent);
}

}  // namespace LinkedFileKind
