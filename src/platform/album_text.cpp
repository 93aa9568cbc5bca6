#include "platform/album_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "platform/album_file_size.h"
#include "platform/album_path.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"

namespace AlbumText {

std::optional<QString> read(const QString& path, Place place) {
  if (path.isEmpty() || (place == Place::Album && !AlbumPath::liesInside(path))) return std::nullopt;
  IniFile::flushAll();  // a text written through a profile file: as its handles see it
  // Opened without waiting (a FIFO would wait for a writer), then read only
  // when it is a regular file.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  QFile file;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return std::nullopt;
  }
  const auto tooLarge = [&] { return Error(AlbumFileSize::message(path, AlbumFileSize::kTextBytes)); };
  if (st.st_size > AlbumFileSize::kTextBytes) throw tooLarge();
  const QByteArray bytes = file.read(AlbumFileSize::kTextBytes + 1);  // it may have grown since
  if (bytes.size() > AlbumFileSize::kTextBytes) throw tooLarge();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return Gbk::decode(bytes);
}

}  // namespace AlbumText
