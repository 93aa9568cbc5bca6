/*
 * Builds the lines of a fresh project file and, as a separate step, writes a list of lines to
 * disk, so a caller may pass lines from another source.
 */
#include "designer/new_album_template.h"


#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/control_families.h"
#include "platform/error.h"
#include "platform/gbk.h"

namespace NewAlbumTemplate {

QStringList lines(bool cdAlbum) {
  QStringList out{QStringLiteral("[sys]"), QStringLiteral("keep=false")};
  if (cdAlbum) out << QStringLiteral("cdrom=1");
  using ControlFamilies::Kind;
  // Numbering starts at 1, so a family of 10 adds 20 lines. With a member left out, its visible
  // would read neither "true" nor "false", and the palette's freeSlot would return 0 and allocate
  // nothing.
  for (Kind kind : {Kind::MainButton, Kind::SubButton, Kind::MainTitle, Kind::SubTitle,
                    Kind::MainPicture, Kind::SubPicture, Kind::DecorationPicture, Kind::Frame}) {
    const int count = ControlFamilies::family(kind).count;
    for (int k = 1; k <= count; ++k)
      out << QLatin1Char('[') + ControlFamilies::section(kind, k) + QLatin1Char(']')
          << QStringLiteral("visible=false");
  }
  return out;
}

void write(const QStringList& lines, const QString& path) {
  AlbumPath::checkWriteInside(path);
  QByteArray bytes;
  for (const QString& line : lines) bytes += Gbk::encode(line) + "\r\n";
  // The new file replaces whatever was written before: the project file as
  // every handle sees it, saved as its writes are.
  IniFile(path).replaceAll(bytes);
}

QString restartFailedText() {
  return QStringLiteral("新相册已建立，但软件无法重新启动，请再次启动软件。");
}

}  // namespace NewAlbumTemplate
