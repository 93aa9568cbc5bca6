/*
 * Keeps the marker file of an unfinished build and the names of partial copies. The marker holds
 * one relative folder per line: write() stores the list, foldersOf() reads it back with its own
 * checks, and remove() deletes it. Writing and removing both end with a sync of the output folder,
 * so that the change of name itself survives a crash.
 */
#include "builder/build_marker.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

#include "album_files/album_file.h"
#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "album_files/ini_file.h"
#include "platform/services.h"

namespace BuildMarker {

namespace {

constexpr qint64 kMaxMarkerBytes = 1024 * 1024;  // far more than the folders of any album

QString markerPath(const QString& folder) { return folder + QLatin1Char('/') + fileName(); }

bool syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  // close() may overwrite errno, which callers read after a failure.
  const int error = errno;
  ::close(fd);
  errno = error;
  return ok;
}

// Only a whole ".." part counts: "DATA/../x" is dropped, "a..b" stays.
bool leavesFolder(const QString& relative) {
  if (relative.startsWith(QLatin1Char('/'))) return true;
  for (const QString& part : relative.split(QLatin1Char('/')))
    if (part == QLatin1String("..")) return true;
  return false;
}

}  // namespace

QString fileName() { return QStringLiteral(".tessaly-build-unfinished"); }

bool unfinished(const QString& folder) {
  // Without the first test an empty folder would look for the marker in the root "/".
  return !folder.isEmpty() && QFileInfo::exists(markerPath(folder));
}

QString unfinishedText() {
  return QStringLiteral("此相册还没有生成完毕（生成被中断或出错），不能播放。\n请在制作软件中重新生成相册。");
}

QString unfinishedDesignText() {
  return QStringLiteral("此相册还没有生成完毕（生成被中断或出错），其中的文件可能不完整。");
}

bool refuseUnfinished(const QString& albumFolder) {
  if (!unfinished(albumFolder)) return false;
  // Read as the start reads it (beneath the album folder); a project file not
  // there yet (a build killed before it) or not readable is no album to design.
  const QString project = AlbumPath::resolve(albumFolder, QStringLiteral("\\sys.dat"));
  const BeneathFolder album(albumFolder);
  // A project without the key counts as open for design, since the default is "false".
  if (AlbumFile::openBeneath(album, project) &&
      IniFile(project).ReadString(QStringLiteral("sys"), QStringLiteral("keep"), QStringLiteral("false")) ==
          QLatin1String("false")) {
    Services::messages().show(unfinishedDesignText());
    return false;
  }
  Services::messages().showError(unfinishedText());
  return true;
}

bool isPartialName(const QString& name) {
  static const QRegularExpression partial(QStringLiteral("^\\.tessaly-[0-9a-f]{16}\\.part$"));
  return partial.match(name).hasMatch();
}

QString newPartialName() {
  // Zero-padded to 16 lower-case digits, as isPartialName() demands: 255 gives
  // ".tessaly-00000000000000ff.part".
  return QStringLiteral(".tessaly-%1.part").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

QStringList foldersOf(const QString& outputFolder) {
  // The output folder is the person's; a FIFO there is never waited for.
  struct stat st;
  const std::unique_ptr<QFile> file = AlbumFile::open(markerPath(outputFolder), AlbumFile::Place::Chosen, &st);
  // An oversized marker is ignored whole, not read in part.
  if (!file || st.st_size > kMaxMarkerBytes) return {};
  QStringList folders;
  for (const QByteArray& line : file->read(kMaxMarkerBytes).split('\n')) {
    const QString relative = QString::fromUtf8(line).trimmed();
    // The closing newline yields an empty last name, which passes: "DATA\n" gives "DATA" and "".
    if (leavesFolder(relative) || folders.contains(relative)) continue;
    folders << relative;
  }
  return folders;
}

bool write(const QString& outputFolder, const QStringList& folders) {
  const QByteArray path = QFile::encodeName(markerPath(outputFolder));
  // O_NOFOLLOW makes a link under the marker's name fail the open, so its target is never
  // truncated.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  const QByteArray text = folders.join(QLatin1Char('\n')).toUtf8() + '\n';
  const char* at = text.constData();
  qint64 left = text.size();
  bool ok = true;
  // write() may take only part of the text, so the loop goes on from where it stopped. An
  // interrupted call is repeated; a result of 0 ends the loop as a failure.
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, at, size_t(left));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) {
      at += n;
      left -= n;
    }
  }
  ok = ok && ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return ok && syncFolder(outputFolder);
}

bool remove(const QString& outputFolder) {
  // A marker already gone counts as removed, and the folder is still synced, so a call repeated
  // after a failed sync can succeed.
  if (::unlink(QFile::encodeName(markerPath(outputFolder)).constData()) != 0 && errno != ENOENT) return false;
  return syncFolder(outputFolder);
}

}  // namespace BuildMarker
