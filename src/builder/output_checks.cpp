/*
 * Decides whether a build may go ahead with the chosen folder and name, without writing anything.
 * Folders are compared by resolved paths, even when the output folder does not exist yet. The name
 * is tested on its own and against the plan's top-level entries, and the byte total taken from the
 * plan feeds the shortage text.
 */
#include "builder/output_checks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "builder/build_environment.h"
#include "builder/build_plan.h"
#include "platform/path_within.h"

namespace OutputChecks {

namespace {

// The real path of a folder; for a path that does not exist (yet), the real
// path of its nearest existing folder with the rest appended.
QString realPath(const QString& folder) {
  QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  QStringList rest;
  // For /a/new/sub where only /a exists, this gathers new and sub in that order and stops at /a.
  // At the root, up equals path, which ends the loop.
  while (!QFileInfo::exists(path)) {
    const QFileInfo info(path);
    const QString up = info.absolutePath();
    if (up == path) break;
    rest.prepend(info.fileName());
    path = up;
  }
  QString real = QFileInfo(path).canonicalFilePath();
  if (real.isEmpty()) real = path;
  for (const QString& part : rest) real = QDir::cleanPath(real + QLatin1Char('/') + part);
  return real;
}

}  // namespace

bool folderAllowed(const QString& albumFolder, const QString& outputFolder) {
  if (outputFolder.isEmpty()) return false;
  const QString album = realPath(albumFolder.isEmpty() ? QStringLiteral("/") : albumFolder);
  const QString out = realPath(outputFolder);
  return !PathWithin(album, out) && !PathWithin(out, album);
}

bool nameUsable(const QString& albumName) {
  if (albumName.isEmpty() || albumName == QLatin1String(".") || albumName == QLatin1String("..") ||
      albumName.startsWith(QLatin1Char('.')))
    return false;
  for (const QChar c : albumName)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control) return false;
  // The limit counts encoded bytes including ".exe": in UTF-8, 83 three-byte characters give 253
  // and pass, 84 give 256 and fail.
  return QFile::encodeName(albumName + QStringLiteral(".exe")).size() <= 255;
}

bool nameFree(const QString& albumName, const BuildPlan& plan) {
  const QString player = albumName + QStringLiteral(".exe");
  for (const QString& name : plan.topLevelNames())
    if (name.compare(player, Qt::CaseInsensitive) == 0) return false;
  return true;
}

qint64 bytesNeeded(const BuildPlan& plan, const QString& playerSource) {
  qint64 bytes = QFileInfo(playerSource).size();
  const QString module = BuildEnvironment::playerModule(playerSource);
  if (!module.isEmpty()) bytes += QFileInfo(module).size();
  // QFileInfo::size() is 0 for a file that does not exist, so a missing source adds nothing.
  for (const QString& source : plan.sources()) bytes += QFileInfo(source).size();
  return bytes;
}

QString spaceShortage(qint64 needed, qint64 available) {
  if (available < 0 || needed <= available) return {};
  constexpr qint64 MB = 1024 * 1024;
  // Need rounds up and room rounds down, so 5 MB plus one byte against 5 MB reads 6 and 5, never
  // two equal figures.
  return QStringLiteral("磁盘空间不足：需要 %1 MB，可用 %2 MB。").arg((needed + MB - 1) / MB).arg(available / MB);
}

}  // namespace OutputChecks
