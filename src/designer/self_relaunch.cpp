#include "designer/self_relaunch.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/services.h"

bool SelfRelaunch(const QString& whatFailed) {
  // The new copy reads the album from disk: the shell waits for the saves.
  if (Services::shell().relaunchSelf({})) return true;
  const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
  Services::messages().show(whatFailed + QStringLiteral("\n无法启动程序“%1”。").arg(program));
  return false;
}
