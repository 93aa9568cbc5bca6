/*
 * Supplies the build with its player path, media module, free space and copy watch. Each
 * replaceable item sits in a function-local static that its setter overwrites and its getter
 * consults on every call, so a replacement takes effect at once.
 */
#include "builder/build_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "platform/media_module.h"

namespace BuildEnvironment {

namespace {
QString& playerOverride() {
  static QString path;
  return path;
}
std::function<qint64(const QString&)>& freeOverride() {
  static std::function<qint64(const QString&)> f;
  return f;
}
CopyWatch& watchSlot() {
  static CopyWatch w;
  return w;
}
}  // namespace

QString playerSource() {
  const QString& p = playerOverride();
  return p.isEmpty() ? QCoreApplication::applicationFilePath() : p;
}

void setPlayerSource(const QString& path) { playerOverride() = path; }

// Looks only in the player's own folder; a folder bearing the module's name does not count.
QString playerModule(const QString& playerSource) {
  const QString path = QFileInfo(playerSource).dir().filePath(QString::fromLatin1(MediaModule::kModuleFileName));
  return QFileInfo(path).isFile() ? path : QString();
}

qint64 freeBytes(const QString& folder) {
  if (freeOverride()) return freeOverride()(folder);
  QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  // The output folder may not exist yet: for "/a/b/new" with only "/a" present, the walk ends at
  // "/a". A path that is its own parent ends it with -1.
  while (!QFileInfo(path).isDir()) {
    const QString up = QFileInfo(path).absolutePath();
    if (up == path) return -1;
    path = up;
  }
  const QStorageInfo storage(path);
  return storage.isValid() ? storage.bytesAvailable() : -1;
}

void setFreeBytes(std::function<qint64(const QString&)> function) { freeOverride() = std::move(function); }

void setCopyWatch(CopyWatch watch) { watchSlot() = std::move(watch); }
const CopyWatch& copyWatch() { return watchSlot(); }

}  // namespace BuildEnvironment
