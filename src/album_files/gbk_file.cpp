#include "album_files/gbk_file.h"

#include <QFile>
#include <memory>

#include "album_files/album_file.h"
#include "album_files/album_file_size.h"
#include "album_files/ini_file.h"
#include "platform/gbk.h"

namespace Gbk {

bool readFile(const QString& path, QString& text) {
  IniFile::flushAll();  // a profile file read whole: as its handles see it
  const std::unique_ptr<QFile> f = AlbumFile::open(path);
  if (!f || f->size() > AlbumFileSize::kProfileBytes) return false;
  const QByteArray bytes = f->read(AlbumFileSize::kProfileBytes + 1);  // it may have grown since
  if (bytes.size() > AlbumFileSize::kProfileBytes || f->error() != QFileDevice::NoError) return false;
  text = decode(bytes);
  return true;
}

}  // namespace Gbk
