#pragma once
// What the controls and services of this layer need of the program's files,
// asked of one file service (FileService) the program installs at start
// (FileAccess::install): a file they are told to read (a sound, a song, a
// start page, a picture read again at another size) is opened through
// openToRead, a file they save whole (the per-user settings) through
// saveWhole; when a handler ends the saves still pending are given to the
// service's writer (flushPendingWrites), and before another program reads
// the files they are waited for (waitForPendingWrites); a picture box's
// picture, a button's glyph and a memo's text are loaded through
// loadPicture, loadBitmap and readText. The service decides where a file
// named by what is shown may lie, how it is read and how long the GUI thread
// waits for it.
//
// Every program installs its service before its first file: this layer
// alone has no rule for where a file may lie, and reads and saves nothing
// without one (service() ends the program with a message instead).
#include <sys/stat.h>

#include <QByteArrayView>
#include <QFile>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QObject;
struct Picture;
struct PictureLayout;

// Where a file that is read may lie.
enum class FilePlace {
  Named,   // a file named by what is shown: where the file service allows
  Chosen,  // a file the person chose: anywhere
};

// A load's outcome, taken once it is there: the picture (or bitmap), or the
// Error its load gives, thrown.
using PictureOutcome = std::function<Picture()>;
using BitmapOutcome = std::function<QImage()>;

class FileService {
 public:
  virtual ~FileService() = default;

  // `path` opened for reading: a regular file, opened without waiting; null
  // when it cannot be, errno saying why (ENOENT, EXDEV for a place the
  // service refuses, EISDIR, EINVAL for no regular file, or the system's
  // reason). `status`, when given, receives what fstat said of the opened
  // descriptor.
  virtual std::unique_ptr<QFile> openToRead(const QString& path, FilePlace place, struct stat* status) = 0;

  // `bytes` saved whole as `path`, atomically; false, with `error` set when
  // given, when it could not be.
  virtual bool saveWhole(const QString& path, QByteArrayView bytes, QString* error) = 0;

  // Gives every change still waiting for its command to end to the saves
  // (the outermost guard's end). Never waits for the disk.
  virtual void flushPendingWrites() = 0;
  // Before another program reads the files (a program started, a file opened
  // by the desktop, a relaunch): the pending saves on disk. On the GUI thread
  // a save held up is said in a window that lets the person stop waiting;
  // false then.
  virtual bool waitForPendingWrites() = 0;

  // The text of a text file (GBK); nullopt when it cannot be opened. Throws
  // Error when it is too large to be shown or its read fails part way.
  virtual std::optional<QString> readText(const QString& path, FilePlace place) = 0;

  // A picture file loaded for a box shown as `shownAs` (decoded at the size
  // it is shown; see PictureLayout), or a Windows bitmap (a glyph), for
  // `receiver` (GUI thread): its outcome when it is there at once. Otherwise
  // nullopt, and `later` is called with it on the GUI thread once it comes,
  // unless `receiver` is gone first; `wanted` tells whether the receiver still
  // waits for it. The file is named by what is shown (FilePlace::Named).
  virtual std::optional<PictureOutcome> loadPicture(const QString& path, const PictureLayout& shownAs,
                                                    QObject* receiver, std::function<bool()> wanted,
                                                    std::function<void(const PictureOutcome&)> later) = 0;
  virtual std::optional<BitmapOutcome> loadBitmap(const QString& path, QObject* receiver,
                                                  std::function<bool()> wanted,
                                                  std::function<void(const BitmapOutcome&)> later) = 0;
};

namespace FileAccess {

// `service` answers from now on; it lives as long as the program. Installed
// at start, before any file is read.
void install(FileService& service);
// The installed service.
FileService& service();

inline std::unique_ptr<QFile> openToRead(const QString& path, FilePlace place = FilePlace::Named,
                                         struct stat* status = nullptr) {
  return service().openToRead(path, place, status);
}
inline bool saveWhole(const QString& path, QByteArrayView bytes, QString* error = nullptr) {
  return service().saveWhole(path, bytes, error);
}
inline void flushPendingWrites() { service().flushPendingWrites(); }
inline bool waitForPendingWrites() { return service().waitForPendingWrites(); }

// A name under which a reader that only takes names (the media framework)
// reads exactly the file `file` opened, whatever its own name leads to
// meanwhile; valid while `file` stays open.
QString nameOfOpened(const QFile& file);

}  // namespace FileAccess
