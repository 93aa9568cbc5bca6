#include <QDir>
#include <QTemporaryDir>

#include "fuzz_input.h"

QString fuzzFolder() {
  static QTemporaryDir* dir = [] {
    const QString shm = QStringLiteral("/dev/shm");
    auto* d = QDir(shm).exists() ? new QTemporaryDir(shm + QStringLiteral("/tessaly-fuzz-XXXXXX"))
                                 : new QTemporaryDir();
    return d;
  }();
  return dir->path();
}
