#pragma once
// The file service of the platform layer's own tests (platform/file_access.h):
// files are opened by their names (a regular file, without waiting), saved
// whole by their names through a temporary file renamed over them, nothing is
// pending, and pictures, glyphs and texts are read and decoded at once on the
// calling thread. Both places are alike: nothing here knows where a file named
// by what is shown may lie.
#include "platform/file_access.h"
#include "platform/pictures.h"

class PlainFiles : public FileService {
 public:
  // The largest text file read (a memo's text).
  static constexpr qint64 kTextBytes = 16LL * 1024 * 1024;

  std::unique_ptr<QFile> openToRead(const QString& path, FilePlace place, struct stat* status) override;
  bool saveWhole(const QString& path, QByteArrayView bytes, QString* error) override;
  void flushPendingWrites() override {}
  bool waitForPendingWrites() override { return true; }
  std::optional<QString> readText(const QString& path, FilePlace place) override;
  std::optional<PictureOutcome> loadPicture(const QString& path, const PictureLayout& shownAs, QObject* receiver,
                                            std::function<bool()> wanted,
                                            std::function<void(const PictureOutcome&)> later) override;
  std::optional<BitmapOutcome> loadBitmap(const QString& path, QObject* receiver, std::function<bool()> wanted,
                                          std::function<void(const BitmapOutcome&)> later) override;
};
