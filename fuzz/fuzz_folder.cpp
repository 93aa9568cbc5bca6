#include <QDir>
#include <QFile>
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

QString fuzzAlbum() { return fuzzFolder() + QStringLiteral("/album"); }

void writeFuzzFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray readFuzzFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
