#include "album_files/album_text.h"

#include "album_files/album_file_size.h"
#include "album_files/ini_file.h"
#include "album_files/whole_read.h"
#include "platform/gbk.h"
#include "platform/system_reason.h"

#include <QDir>

namespace AlbumText {

std::optional<QString> read(const QString& path, Place place) {
  IniFile::flushAll();  // a text written through a profile file: as its handles see it
  const std::unique_ptr<QFile> file = AlbumFile::open(path, place);
  if (!file) return std::nullopt;
  const WholeRead::Result read = WholeRead::read(*file, AlbumFileSize::kTextBytes, path);
  if (read.tooLarge) throw Error(AlbumFileSize::message(path, AlbumFileSize::kTextBytes));
  if (!read.ok()) throw Error(unreadableMessage(path, read.reason()));
  return Gbk::decode(read.bytes);
}

QString unreadableMessage(const QString& path, const QString& reason) {
  return withReason(QStringLiteral("Cannot open file %1").arg(QDir::toNativeSeparators(path)), reason);
}

}  // namespace AlbumText
