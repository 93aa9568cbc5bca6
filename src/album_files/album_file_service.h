#pragma once
// The album's file service: what the platform layer's controls and services
// read and save goes through the album's files (platform/file_access.h). A
// file named by what is shown (FilePlace::Named) is a file the album names,
// opened only beneath the album folder (AlbumFile); a save is atomic
// beneath the folder it goes to (AtomicFile); the saves pending are the
// profile files', given to the album's writer (IniFile::saveAll) and waited
// for where another program reads them (SaveWait::untilSaved); a box's picture and a button's glyph
// are read and decoded on the decode pool within the event's deadline
// (PictureDecodes), arriving later when the disk is slow; a memo's text is
// read as the album's texts are (AlbumText).
//
// Every program that uses the album's files installs it at start, before
// any file is read (install()): the program's entry, the test programs, the
// benchmarks and the tools.
#include "platform/file_access.h"

class AlbumFileService final : public FileService {
 public:
  // The album's service answers for the platform layer from now on.
  static void install();

  std::unique_ptr<QFile> openToRead(const QString& path, FilePlace place, struct stat* status) override;
  bool saveWhole(const QString& path, QByteArrayView bytes, QString* error) override;
  void flushPendingWrites() override;
  bool waitForPendingWrites() override;
  std::optional<QString> readText(const QString& path, FilePlace place) override;
  std::optional<PictureOutcome> loadPicture(const QString& path, const PictureLayout& shownAs, QObject* receiver,
                                            std::function<bool()> wanted,
                                            std::function<void(const PictureOutcome&)> later) override;
  std::optional<BitmapOutcome> loadBitmap(const QString& path, QObject* receiver, std::function<bool()> wanted,
                                          std::function<void(const BitmapOutcome&)> later) override;
};
