#pragma once
// The media player of the desktop: an MCI-like player on QMediaPlayer with
// QAudioOutput (GStreamer backend).
//
//  - open() checks that the file exists (false otherwise) and hands it to the
//    backend; play() starts it, from the start again when the last play ran to
//    the end; stop() halts and keeps the position (as MCI does); close() lets go
//    of the file.
//  - finished() once per play that reaches the end of the media;
//  - failed(reason) once per opened file when the backend reports an error
//    (no decoder, damaged data) or when a played file has not started within
//    loadTimeoutMs (the backend never left its loading state): never a hang.
//  - setDisplay(widget) shows video in a QVideoWidget that fills the widget.
#include <QPointer>
#include <QTimer>

#include "platform/services.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

class QtMediaPlayer : public MediaPlayer {
  Q_OBJECT
 public:
  explicit QtMediaPlayer(QObject* parent = nullptr);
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
  // How long a play may wait for the backend to start before failed() (ms).
  void setLoadTimeout(int ms) { loadTimeoutMs_ = ms; }

 private:
  void onStatus();
  void onError();
  void reportFailure(const QString& reason);
  void dropVideo();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QString file_;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  QPointer<QWidget> display_;
  QPointer<QVideoWidget> video_;
  QTimer loadWatch_;
  int loadTimeoutMs_ = 15000;
  bool open_ = false;
  bool failed_ = false;    // failed() already sent for this file
  QString failReason_;
  bool finished_ = false;  // the last play reached the end
};
