#include "app/album_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "platform/services.h"
#include "platform/system_reason.h"

namespace {
QStringList& storedParameters() {
  static QStringList list;
  return list;
}

// How much of the folder a message shows: both ends (where it lies and the
// album's own name), a few lines of a message box.
constexpr int kShownPathLength = 120;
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

QString albumName() {
  const QString player = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  if (!player.isEmpty() && player.compare(QCoreApplication::applicationName(), Qt::CaseInsensitive) != 0)
    return player;
  return QFileInfo(programFolder()).fileName();
}

QStringList parameters() { return storedParameters(); }

void setParameters(const QStringList& parameters) { storedParameters() = parameters; }

int whyUnopenable(const QString& folder) {
  const QByteArray native = QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder);
  const int fd = ::open(native.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  ::close(fd);
  // Every album file is named from the folder: one whose project file cannot
  // be named is no more use than one that cannot be reached.
  if (QFile::encodeName(folder + QStringLiteral("/sys.dat")).size() >= PATH_MAX) return ENAMETOOLONG;
  return 0;
}

QString unopenableText(const QString& folder, int error) {
  QString reason;
  switch (error) {
    case ENAMETOOLONG: reason = QStringLiteral("文件夹的路径超过了系统允许的长度。"); break;
    case ENOENT: reason = QStringLiteral("文件夹不存在。"); break;
    case ENOTDIR: reason = QStringLiteral("路径中有一项不是文件夹。"); break;
    case EACCES: reason = QStringLiteral("没有访问此文件夹的权限。"); break;
    default: reason = systemReason(error); break;
  }
  return QStringLiteral("无法打开相册所在的文件夹：\n%1\n%2")
      .arg(shortenedPath(folder.isEmpty() ? QStringLiteral("/") : folder, kShownPathLength), reason);
}

bool refuseUnopenable(const QString& folder) {
  const int error = whyUnopenable(folder);
  if (error == 0) return false;
  Services::messages().showError(unopenableText(folder, error));
  return true;
}

QString shortenedPath(const QString& path, int length) {
  if (path.size() <= length) return path;
  const QChar ellipsis(0x2026);
  const int kept = std::max(length - 1, 0);
  qsizetype head = kept / 3;  // the end says more: the album's own folder
  qsizetype tail = kept - head;
  // A character outside the basic plane is kept whole or left out whole.
  if (head > 0 && path.at(head - 1).isHighSurrogate()) --head;
  if (tail > 0 && path.at(path.size() - tail).isLowSurrogate()) --tail;
  return path.left(head) + ellipsis + path.right(tail);
}

}  // namespace AlbumFolder
