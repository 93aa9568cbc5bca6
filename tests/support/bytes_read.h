#pragma once
// What this process has read from files so far (/proc/self/io, "rchar"): a
// reader that looks at a header reads a few bytes of a huge file, one that
// reads it whole reads all of it. A sparse file stands for a huge one.
#include <QFile>
#include <QString>

inline qint64 bytesReadSoFar() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// A sparse file of `bytes` bytes that begins with `head`.
inline bool writeSparseFile(const QString& path, const QByteArray& head, qint64 bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(head) == head.size() && f.resize(bytes);
}
