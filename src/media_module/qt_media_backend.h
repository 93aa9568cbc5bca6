#pragma once
// The media module's player: QMediaPlayer with QAudioOutput (GStreamer
// backend) and a QVideoWidget for video. Its contract is MediaModule::Player's.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/media_module.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

class QtMediaBackend : public QObject, public MediaModule::Player {
  Q_OBJECT
 public:
  explicit QtMediaBackend(MediaModule::Notices notices);
  ~QtMediaBackend() override;

  void open(const QString& file) override;
  void play() override;
  void stop() override;
  void close() override;
  bool isPlaying() const override;
  qint64 position() const override;
  qint64 length() const override;
  void setPosition(qint64 ms) override;
  void setDisplay(QWidget* widget) override;
  void setLoadTimeout(int ms) override { loadTimeoutMs_ = ms; }

 private:
  void onStatus();
  void onError();
  void reportFailure(const QString& reason);
  void dropVideo();
  bool eventFilter(QObject* watched, QEvent* event) override;

  MediaModule::Notices notices_;
  QString file_;
  QMediaPlayer* player_ = nullptr;
  QAudioOutput* audio_ = nullptr;
  QPointer<QWidget> display_;
  QPointer<QVideoWidget> video_;
  QTimer loadWatch_;
  int loadTimeoutMs_ = 15000;
  bool open_ = false;
  bool failed_ = false;    // failed already sent for this file
  QString failReason_;
  bool finished_ = false;  // the last play reached the end
};
