#include "platform/file_access.h"

QString FileAccess::nameOfOpened(const QFile& file) {
  return QStringLiteral("/proc/self/fd/%1").arg(file.handle());
}
