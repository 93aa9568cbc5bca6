#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz_input.h"

QString fuzzFolder() {
  // Removed with all it holds when the run ends: libFuzzer ends a fuzzing run
  // and a run over given inputs alike with exit(), which destroys static
  // objects (a crash or a time-out ends it at once and leaves the folder).
  static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/tessaly-fuzz-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/tessaly-fuzz-XXXXXX"));
  return dir.path();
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
