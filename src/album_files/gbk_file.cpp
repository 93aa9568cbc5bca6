/*
 * Decodes a whole GBK file into text, from the bytes of changes not saved yet when there are any,
 * otherwise from the file on disk.
 */
#include "album_files/gbk_file.h"

#include <QFile>
#include <memory>

#include "album_files/album_file.h"
#include "album_files/album_file_size.h"
#include "album_files/album_text.h"
#include "album_files/ini_file.h"
#include "album_files/whole_read.h"
#include "platform/error.h"
#include "platform/gbk.h"

namespace Gbk {

bool readFile(const QString& path, QString& text) {
  // A profile file read whole: as its handles see it.
  if (const std::optional<QByteArray> unsaved = IniFile::unsavedBytes(path)) {
    text = decode(*unsaved);
    return true;
  }
  const std::unique_ptr<QFile> f = AlbumFile::open(path);
  if (!f) return false;
  const WholeRead::Result read = WholeRead::read(*f, AlbumFileSize::kProfileBytes, path);
  // Tested before ok(), so a file over the limit gives false, as one that does not open does, and
  // not the throw below; `text` stays untouched.
  if (read.tooLarge) return false;
  if (!read.ok()) throw Error(AlbumText::unreadableMessage(path, read.reason()));
  text = decode(read.bytes);
  return true;
}

}  // namespace Gbk
