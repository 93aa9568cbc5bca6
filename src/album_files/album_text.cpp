#include "album_files/album_text.h"

#include "album_files/album_file_size.h"
#include "album_files/ini_file.h"
#include "platform/gbk.h"

namespace AlbumText {

std::optional<QString> read(const QString& path, Place place) {
  IniFile::flushAll();  // a text written through a profile file: as its handles see it
  const std::unique_ptr<QFile> file = AlbumFile::open(path, place);
  if (!file) return std::nullopt;
  const auto tooLarge = [&] { return Error(AlbumFileSize::message(path, AlbumFileSize::kTextBytes)); };
  if (file->size() > AlbumFileSize::kTextBytes) throw tooLarge();
  const QByteArray bytes = file->read(AlbumFileSize::kTextBytes + 1);  // it may have grown since
  if (bytes.size() > AlbumFileSize::kTextBytes) throw tooLarge();
  if (file->error() != QFileDevice::NoError) return std::nullopt;
  return Gbk::decode(bytes);
}

}  // namespace AlbumText
