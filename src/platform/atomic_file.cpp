/*
 * Replaces a file's content in one step through a temporary sibling. The constructor settles the
 * real target once; open(), write() and commit() must then run in that order, and save() chains
 * them. They share the descriptor, the temporary name and a failure flag: after a failed write,
 * further writes are refused and commit() only cleans up. cancel() is the common way out, also run
 * by the destructor and at the start of open(), so an object can be used again.
 */
#include "platform/atomic_file.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString kMarker = QStringLiteral(".tessaly-");
constexpr int kRandomLength = 6;
// Room for the dot, the marker and the random part within a name of 255 bytes.
constexpr qsizetype kMaxNameBytes = 200;

QString randomPart() {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString out;
  // sizeof counts the closing zero of the string, so one is taken off: the index runs from 0 to
  // 61.
  for (int i = 0; i < kRandomLength; ++i)
    out += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
  return out;
}

bool isLetterOrDigit(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

}  // namespace

AtomicFile::AtomicFile(const QString& target) : target_(placeOf(target)) {}

QString AtomicFile::placeOf(const QString& target) {
  QString path = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
  // A link is saved where it points and stays a link.
  for (int hop = 0; hop < 40 && QFileInfo(path).isSymLink(); ++hop)
    path = QDir::cleanPath(QFileInfo(path).symLinkTarget());
  // canonicalFilePath() is empty for a file not made yet, so then only its folder is resolved and
  // the plain name is put back.
  const QFileInfo info(path);
  const QString real = info.canonicalFilePath();
  if (!real.isEmpty()) return real;
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  if (folder.isEmpty()) return {};
  return folder + QLatin1Char('/') + info.fileName();
}

AtomicFile::~AtomicFile() { cancel(); }

void AtomicFile::fail(int error) {
  failed_ = true;
  // The first error is kept; later ones are mostly its consequences.
  if (error_.isEmpty()) error_ = QString::fromLocal8Bit(strerror(error));
}

bool AtomicFile::open() {
  cancel();
  failed_ = false;
  error_.clear();
  if (target_.isEmpty()) {
    fail(ENOENT);
    return false;
  }
  const QFileInfo info(target_);
  if (info.isDir()) {
    fail(EISDIR);
    return false;
  }
  const bool exists = info.exists();
  if (exists && !info.isWritable()) {
    fail(EACCES);
    return false;
  }
  // Measured in encoded bytes, since one character may take several: 200 + 1 + 9 + 6 = 216 at
  // most.
  QString name = info.fileName();
  while (QFile::encodeName(name).size() > kMaxNameBytes) name.chop(1);
  const QString stem = info.absolutePath() + QStringLiteral("/.") + name + kMarker;
  // Private until it takes the old file's permissions at the commit.
  const mode_t mode = exists ? 0600 : 0666;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString temp = stem + randomPart();
    const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      fd_ = fd;
      temp_ = temp;
      return true;
    }
    // O_EXCL never opens an existing file: a taken name gives EEXIST and another is tried, while
    // other errors would only repeat.
    if (errno != EEXIST) break;
  }
  fail(errno);
  return false;
}

bool AtomicFile::write(QByteArrayView bytes) {
  if (fd_ < 0 || failed_) return false;
  const char* p = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, size_t(left));
    // A signal before any byte was written is no failure; a short write goes on with the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      fail(n < 0 ? errno : ENOSPC);
      return false;
    }
    p += n;
    left -= n;
  }
  return true;
}

bool AtomicFile::commit() {
  if (fd_ < 0 || failed_) {
    if (!failed_) fail(EBADF);
    cancel();
    return false;
  }
  struct stat old;
  const QByteArray target = QFile::encodeName(target_);
  if (::stat(target.constData(), &old) == 0 && ::fchmod(fd_, old.st_mode & 07777) != 0) fail(errno);
  // Synced before the rename, so that the target's name never leads to content not yet on disk.
  if (!failed_ && ::fsync(fd_) != 0) fail(errno);
  const int fd = fd_;
  // Forgotten before closing, so that cancel() cannot close the same number twice.
  fd_ = -1;
  if (::close(fd) != 0 && !failed_) fail(errno);
  if (!failed_ && ::rename(QFile::encodeName(temp_).constData(), target.constData()) != 0) fail(errno);
  if (failed_) {
    cancel();
    return false;
  }
  // The name is gone after the rename; cleared, so cancel() has nothing to unlink.
  temp_.clear();
  return true;
}

void AtomicFile::cancel() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.isEmpty()) ::unlink(QFile::encodeName(temp_).constData());
  temp_.clear();
}

bool AtomicFile::save(const QString& target, QByteArrayView bytes, QString* error) {
  AtomicFile file(target);
  const bool ok = file.open() && file.write(bytes) && file.commit();
  if (!ok && error) *error = file.errorString();
  return ok;
}

bool AtomicFile::isTemporaryName(const QString& fileName) {
  const qsizetype tail = kMarker.size() + kRandomLength;
  // The shortest match has 17 characters, as ".a.tessaly-Ab3xY9": dot, one character of name, and
  // a tail of 15.
  if (fileName.size() <= tail + 1 || fileName[0] != u'.') return false;
  if (QStringView(fileName).sliced(fileName.size() - tail, kMarker.size()) != kMarker) return false;
  for (qsizetype i = fileName.size() - kRandomLength; i < fileName.size(); ++i)
    if (!isLetterOrDigit(fileName[i])) return false;
  return true;
}
