#include "album_files/picture_files.h"

#include <QFile>
#include <atomic>
#include <memory>
#include <optional>

#include "album_files/picture_decodes.h"
#include "album_files/readable_file.h"
#include "platform/error.h"
#include "platform/system_reason.h"

namespace {
std::atomic<PictureReadFault> g_readFault{nullptr};
}  // namespace

void setPictureReadFault(PictureReadFault fault) { g_readFault.store(fault); }

QByteArray readPictureFile(const QString& path, AlbumFile::Place place) {
  const auto cannotOpen = [&](const QString& reason) {
    return Error(withReason(QStringLiteral("Cannot open file %1").arg(path), reason));
  };
  const std::unique_ptr<QFile> file = AlbumFile::open(path, place);
  if (!file) throw cannotOpen(ReadableFile::openFailure(errno));
  if (file->size() > kPictureFileLimit) throw Error(pictureTooLargeMessage(QSize()));
  if (const PictureReadFault fault = g_readFault.load())
    if (const int error = fault(path)) throw cannotOpen(systemReason(error));
  // A file that changes meanwhile reads as cut short, and is refused as such;
  // one the disk fails to read says why.
  QByteArray bytes = readPictureBytes(*file);
  if (file->error() != QFileDevice::NoError) throw cannotOpen(systemReason(*file));
  return bytes;
}

Picture loadPicture(const QString& path, QSize shownSize, AlbumFile::Place place) {
  pictureKindForPath(path);  // the extension decides before the file is read
  return decodePicture(readPictureFile(path, place), pictureExtension(path), shownSize);
}

QImage loadBitmap(const QString& path, AlbumFile::Place place) {
  if (PictureDecodes* decodes = PictureDecodes::current())
    if (std::optional<QImage> bitmap = decodes->takeBitmap(path)) return *bitmap;
  return decodeBitmap(readPictureFile(path, place));
}
