#pragma once
// The media player of the desktop: an MCI-like player on Qt Multimedia
// (GStreamer backend), which lives in the media module (platform/media_module.h).
// The module is loaded when the first player is made, so the program itself
// does not link Qt Multimedia.
//
//  - open() opens the file through FileAccess::openToRead (false when it
//    cannot be opened, or lies where the file service refuses the player's
//    place) and hands the backend that open file, by a name that leads to it alone
//    (FileAccess::nameOfOpened), kept open until close(). Opening the file
//    already open again, the same file unchanged, keeps the media the
//    backend loaded, rewound to its start (unless it failed); play() starts it,
//    from the start again when the last play ran to the end; stop() halts and
//    keeps the position (as MCI does); close() lets go of the file.
//  - finished() once per play that reaches the end of the media;
//  - failed(message) once per opened file when the backend reports an error
//    (no decoder, damaged data) or when a played file has not started within
//    loadTimeoutMs (the backend never left its loading state): never a hang.
//    The message names the file in the program's words (cannotPlayMessage);
//    the backend's own text is English and names no file.
//  - setDisplay(widget) shows video in a QVideoWidget that fills the widget.
//  - Without the media module (missing or not loadable) a player still opens
//    existing files, shows no video, and every opened file fails once, with
//    the reason on a line of its own, like a file that has no decoder.
#include <QTimer>
#include <memory>

#include "platform/media_module.h"
#include "platform/services.h"

class QtMediaPlayer : public MediaPlayer {
  Q_OBJECT
 public:
  // On the media module found by moduleCandidates().
  explicit QtMediaPlayer(QObject* parent = nullptr);
  // On the module at the first of `modulePaths` that is a file.
  explicit QtMediaPlayer(const QStringList& modulePaths, QObject* parent = nullptr);
  ~QtMediaPlayer() override;

  void setFileName(const QString& file) override;
  QString fileName() const override { return file_; }
  bool open() override;
  void play() override;
  void stop() override;
  void close() override;
  bool isPlaying() const override;
  qint64 position() const override;
  qint64 length() const override;
  void setPosition(qint64 ms) override;
  void setDisplay(QWidget* widget) override;

  bool isOpen() const { return open_; }
  // How many files were handed to the backend to load.
  int loads() const { return opened_; }
  // How long a play may wait for the backend to start before failed() (ms).
  void setLoadTimeout(int ms);

  // Where the module is looked for: beside the program, then in the build folder.
  static QStringList moduleCandidates();

  // The device, inode, size and times of a file as it was loaded.
  struct FileStamp {
    qint64 device = -1, inode = -1, size = -1, modified = 0, changed = 0;
    bool valid() const { return inode >= 0; }
    bool operator==(const FileStamp&) const = default;
  };

 private:
  void start(MediaModule::Factory create, const QString& error);
  void failLater();

  QString file_;
  QString openedName_;  // file_ as it was opened: what a failure names
  std::unique_ptr<QFile> openedFile_;            // the file the backend plays, while open
  std::unique_ptr<MediaModule::Player> player_;  // null without the module
  QString missingReason_;                        // why there is no module
  bool open_ = false;
  int opened_ = 0;            // counts the opens, so a notice of an earlier file is dropped
  bool failPending_ = false;  // a failed() notice is on its way
  FileStamp loadedStamp_;       // the file open, as it was loaded
  bool loadedFailed_ = false;  // the backend could not play the file open: it is loaded again on the next open
};
