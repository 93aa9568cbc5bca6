#include "designer/self_relaunch.h"

#include <QCoreApplication>
#include <QDir>

#include "album_files/ini_file.h"
#include "platform/services.h"

bool SelfRelaunch(const QString& whatFailed) {
  IniFile::flushAll();  // the new copy reads the album from disk
  if (Services::shell().relaunchSelf({})) return true;
  const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
  Services::messages().show(whatFailed + QStringLiteral("\n无法启动程序“%1”。").arg(program));
  return false;
}
