#include "app/album_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QStringList& storedParameters() {
  static QStringList list;
  return list;
}
}  // namespace

namespace AlbumFolder {

QString programFolder() {
  QString folder = qEnvironmentVariable("TESSALY_ALBUM");
  if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
  folder = QDir::cleanPath(QDir(folder).absolutePath());
  // The folder part without its trailing separator: the root becomes "".
  while (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

QStringList parameters() { return storedParameters(); }

void setParameters(const QStringList& parameters) { storedParameters() = parameters; }

}  // namespace AlbumFolder
