// The file service of the file-reader targets (platform/file_access.h),
// installed before any of them runs: files opened, texts read and saves made
// as the album's (album_files/album_file_service.h does the same for the
// program). These targets build without the decode pool, so a control's
// picture or glyph is never loaded here.
#include "album_files/album_file.h"
#include "album_files/album_text.h"
#include "album_files/atomic_file.h"
#include "album_files/ini_file.h"
#include "platform/error.h"
#include "platform/file_access.h"
#include "platform/pictures.h"

namespace {

AlbumFile::Place placeOf(FilePlace place) {
  return place == FilePlace::Named ? AlbumFile::Place::Album : AlbumFile::Place::Chosen;
}

class FuzzFiles final : public FileService {
 public:
  std::unique_ptr<QFile> openToRead(const QString& path, FilePlace place, struct stat* status) override {
    return AlbumFile::open(path, placeOf(place), status);
  }
  bool saveWhole(const QString& path, QByteArrayView bytes, QString* error) override {
    return AtomicFile::save(path, bytes, error);
  }
  void flushPendingWrites() override { IniFile::flushAll(); }
  bool waitForPendingWrites() override {
    IniFile::flushAll();
    return true;
  }
  std::optional<QString> readText(const QString& path, FilePlace place) override {
    return AlbumText::read(path, placeOf(place));
  }
  std::optional<PictureOutcome> loadPicture(const QString& path, const PictureLayout&, QObject*,
                                            std::function<bool()>, std::function<void(const PictureOutcome&)>) override {
    return [path]() -> Picture { throw Error(QStringLiteral("Cannot open file %1").arg(path)); };
  }
  std::optional<BitmapOutcome> loadBitmap(const QString& path, QObject*, std::function<bool()>,
                                          std::function<void(const BitmapOutcome&)>) override {
    return [path]() -> QImage { throw Error(QStringLiteral("Cannot open file %1").arg(path)); };
  }
};

[[maybe_unused]] const bool installed = [] {
  static FuzzFiles files;
  FileAccess::install(files);
  return true;
}();

}  // namespace
