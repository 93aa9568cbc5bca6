/*
 * Answers the platform layer's file calls by passing each to the album's own file modules, and
 * keeps no state itself. The two load calls share one path through PictureDecodes: a result that
 * is ready comes back at once as an outcome, otherwise nullopt is returned and `later` receives
 * the outcome.
 */
#include "album_files/album_file_service.h"

#include "album_files/album_file.h"
#include "album_files/album_text.h"
#include "album_files/atomic_file.h"
#include "album_files/ini_file.h"
#include "album_files/picture_decodes.h"
#include "album_files/save_wait.h"

namespace {

// Only Named is confined to the album folder; any other value is read as Chosen.
AlbumFile::Place placeOf(FilePlace place) {
  return place == FilePlace::Named ? AlbumFile::Place::Album : AlbumFile::Place::Chosen;
}

}  // namespace

void AlbumFileService::install() {
  // A function static lives until the program exits, so the installed reference stays valid, and a
  // second install() hands over the same object.
  static AlbumFileService service;
  FileAccess::install(service);
}

std::unique_ptr<QFile> AlbumFileService::openToRead(const QString& path, FilePlace place, struct stat* status) {
  return AlbumFile::open(path, placeOf(place), status);
}

bool AlbumFileService::saveWhole(const QString& path, QByteArrayView bytes, QString* error) {
  return AtomicFile::save(path, bytes, error);
}

void AlbumFileService::flushPendingWrites() { IniFile::saveAll(); }

bool AlbumFileService::waitForPendingWrites() { return SaveWait::untilSaved(); }

std::optional<QString> AlbumFileService::readText(const QString& path, FilePlace place) {
  return AlbumText::read(path, placeOf(place));
}

std::optional<PictureOutcome> AlbumFileService::loadPicture(const QString& path, const PictureLayout& shownAs,
                                                            QObject* receiver, std::function<bool()> wanted,
                                                            std::function<void(const PictureOutcome&)> later) {
  const std::optional<PictureDecodes::Decoded> now =
      PictureDecodes::load({path, shownAs}, receiver, std::move(wanted),
                           [later = std::move(later)](const PictureDecodes::Decoded& d) {
                             // The outcome holds its own copy of `d`, since it may be called after
                             // this callback's reference has ended.
                             later([d] { return d.takePicture(); });
                           });
  if (!now) return std::nullopt;
  return [d = *now] { return d.takePicture(); };
}

std::optional<BitmapOutcome> AlbumFileService::loadBitmap(const QString& path, QObject* receiver,
                                                          std::function<bool()> wanted,
                                                          std::function<void(const BitmapOutcome&)> later) {
  // A bitmap is asked for with no layout, where loadPicture passes the one it is shown in.
  const std::optional<PictureDecodes::Decoded> now =
      PictureDecodes::load({path, std::nullopt}, receiver, std::move(wanted),
                           [later = std::move(later)](const PictureDecodes::Decoded& d) {
                             later([d] { return d.takeBitmap(); });
                           });
  if (!now) return std::nullopt;
  return [d = *now] { return d.takeBitmap(); };
}
