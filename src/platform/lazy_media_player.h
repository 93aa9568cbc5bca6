#pragma once
// A media player that makes its real player on first use. Making the desktop's
// player starts the media framework (GStreamer: tens of milliseconds), which a
// window that may never play anything should not pay when it is created.
//
// Until the real player exists: the file name is kept, open() of a missing
// file is false, play() raises "No MCI device open.", stop() and close() do
// nothing, nothing plays and position and length are 0. open() of an existing
// file, setDisplay(widget) and everything after them go to the real player,
// whose finished() and failed() notices this player sends on.
#include <functional>
#include <memory>

#include "platform/services.h"

class LazyMediaPlayer : public MediaPlayer {
  Q_OBJECT
 public:
  using Factory = std::function<std::unique_ptr<MediaPlayer>()>;
  explicit LazyMediaPlayer(Factory make, QObject* parent = nullptr);
  ~LazyMediaPlayer() override;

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

  // Whether the real player has been made.
  bool hasPlayer() const { return real_ != nullptr; }

 private:
  MediaPlayer& real();

  Factory make_;
  std::unique_ptr<MediaPlayer> real_;
  QString file_;
};
