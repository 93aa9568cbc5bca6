#include "designer/whole_file_copy.h"

#include <QFile>
#include <QFileInfo>

#include "platform/album_path.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "platform/services.h"
#include "platform/system_reason.h"

namespace {
constexpr qint64 ChunkSize = 64 * 1024;

[[noreturn]] void cannotCreate(const QString& target, const QString& why) {
  throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(target, why));
}
}  // namespace

bool WholeFileCopy::copy(const QString& source, const QString& target, Place place, Refused refused) {
  IniFile::flushAll();  // both files as their handles see them
  QFile in(source);
  if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(source, in.errorString()));
  const QFileInfo targetInfo(target);
  // A read-only target refuses the copy (as the read-only attribute does, even for
  // the administrator), although the rename below could replace it.
  if (targetInfo.exists() && (!targetInfo.isFile() || !targetInfo.isWritable() ||
                              !(targetInfo.permissions() & QFileDevice::WriteOwner)))
    cannotCreate(target, QStringLiteral("Access is denied"));
  if (place == Place::Album)
    AlbumPath::checkWriteInside(target);
  else
    AlbumPath::checkChosenWrite(target);
  AtomicFile out(target);
  if (!out.open()) cannotCreate(target, out.errorString());

  const qint64 size = in.size();
  qint64 copied = 0;
  QByteArray chunk;
  QString why;
  bool targetRefused = false;
  while (copied < size) {
    chunk = in.read(qMin(ChunkSize, size - copied));
    if (chunk.isEmpty()) {
      why = systemReason(in);
      break;
    }
    if (!out.write(chunk)) {
      why = out.errorString();
      targetRefused = true;
      break;
    }
    copied += chunk.size();
  }
  bool complete = copied == size;
  if (complete && !out.commit()) {
    complete = false;
    targetRefused = true;
  }
  if (!complete) {
    if (why.isEmpty()) why = out.errorString();
    out.cancel();
    if (targetRefused && refused == Refused::Stop) throw Error(shortCopyMessage(why));
    Services::messages().show(shortCopyMessage(why));
  }
  return complete;
}
