/*
 * Opens, saves and decodes files directly on the calling thread. Text, pictures and bitmaps are
 * all read through openToRead, which reports failure by a null pointer and errno. The picture and
 * bitmap loaders turn that into an Error carried inside the outcome they return, while readText
 * answers nullopt.
 */
#include "support/plain_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSaveFile>
#include <cerrno>

#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/image.h"
#include "platform/pictures.h"

namespace {

// The bytes of the picture file `path`; throws "Cannot open file <path>".
QByteArray pictureBytes(PlainFiles& files, const QString& path) {
  const std::unique_ptr<QFile> file = files.openToRead(path, FilePlace::Named, nullptr);
  if (!file) throw Error(QStringLiteral("Cannot open file %1").arg(path));
  return readPictureBytes(*file);
}

}  // namespace

std::unique_ptr<QFile> PlainFiles::openToRead(const QString& path, FilePlace, struct stat* status) {
  if (path.isEmpty()) {
    errno = ENOENT;
    return nullptr;
  }
  int fd;
  // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before fstat can reject
  // it as not regular.
  do fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0) error = errno;
  else if (!S_ISREG(st.st_mode)) error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  auto file = std::make_unique<QFile>();
  if (!error && !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) error = EBADF;
  if (error) {
    ::close(fd);
    // Set after close, which may itself change errno; the caller sees EISDIR for a folder, EINVAL
    // for a FIFO or device.
    errno = error;
    return nullptr;
  }
  if (status) *status = st;
  return file;
}

bool PlainFiles::saveWhole(const QString& path, QByteArrayView bytes, QString* error) {
  QSaveFile file(path);
  // A short write skips the commit, so the file at `path` keeps its old content.
  const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() &&
                  file.commit();
  if (!ok && error) *error = file.errorString();
  return ok;
}

std::optional<QString> PlainFiles::readText(const QString& path, FilePlace place) {
  const std::unique_ptr<QFile> file = openToRead(path, place, nullptr);
  if (!file || file->size() > kTextBytes) return std::nullopt;
  const QByteArray bytes = file->readAll();
  // A read that fails midway gives fewer bytes than the size: no text then, rather than a
  // truncated one.
  if (bytes.size() != file->size()) return std::nullopt;
  return Gbk::decode(bytes);
}

std::optional<PictureOutcome> PlainFiles::loadPicture(const QString& path, const PictureLayout& shownAs, QObject*,
                                                      std::function<bool()>, std::function<void(const PictureOutcome&)>) {
  try {
    const QByteArray data = pictureBytes(*this, path);
    const QString extension = pictureExtension(path);
    const Picture picture = decodePicture(data, extension, shownAs.loadDecodeSize(peekPictureSize(data, extension)));
    return [picture] { return picture; };
  } catch (const Error& e) {
    // The error is copied into the outcome and thrown when the caller invokes it, not from this
    // call.
    return [e]() -> Picture { throw e; };
  }
}

std::optional<BitmapOutcome> PlainFiles::loadBitmap(const QString& path, QObject*, std::function<bool()>,
                                                    std::function<void(const BitmapOutcome&)>) {
  try {
    const QImage bitmap = decodeBitmap(pictureBytes(*this, path));
    return [bitmap] { return bitmap; };
  } catch (const Error& e) {
    return [e]() -> QImage { throw e; };
  }
}
