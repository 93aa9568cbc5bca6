/*
 * Plays one local file at a time through QMediaPlayer and tells the owner, through the notices,
 * when it ends or fails. open() starts loading and play() starts playback. Player signals then
 * arrive in onStatus() and onError(), while loadWatch_ catches media that stays unloaded. These
 * failure paths meet in reportFailure(), which lets one failure through per opened file. The flags
 * open_, failed_ and finished_ decide which signals count, and close() resets them.
 */
#include "media_module/qt_media_backend.h"

#include <QAudioOutput>
#include <QEvent>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

namespace {
// Qt 6.4 also ships the ffmpeg backend, which crashes when there is no audio
// device; the program plays through GStreamer unless the user chose otherwise.
void chooseBackend() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
}  // namespace

QtMediaBackend::QtMediaBackend(MediaModule::Notices notices) : notices_(std::move(notices)) {
  // Must run before the first QMediaPlayer exists, because Qt reads the variable when it loads its
  // multimedia backend.
  chooseBackend();
  player_ = new QMediaPlayer(this);
  audio_ = new QAudioOutput(this);
  player_->setAudioOutput(audio_);
  loadWatch_.setSingleShot(true);
  connect(&loadWatch_, &QTimer::timeout, this, [this] {
    const auto s = player_->mediaStatus();
    if (open_ && (s == QMediaPlayer::NoMedia || s == QMediaPlayer::LoadingMedia || s == QMediaPlayer::StalledMedia))
      reportFailure(QStringLiteral("The media did not start: %1").arg(file_));
  });
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this] { onStatus(); });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] { onError(); });
}

QtMediaBackend::~QtMediaBackend() {
  loadWatch_.stop();
  dropVideo();
  // Disconnected before stop(), so status changes raised while stopping no longer reach onStatus()
  // during destruction.
  player_->disconnect(this);
  player_->stop();
}

void QtMediaBackend::open(const QString& file) {
  close();
  file_ = file;
  // Set before setSource(), since reportFailure() drops an error that arrives while open_ is
  // false.
  open_ = true;
  player_->setSource(QUrl::fromLocalFile(file));
}

void QtMediaBackend::play() {
  if (!open_) return;
  if (failed_) {
    // The file already failed to load: tell the owner again, from the loop.
    QTimer::singleShot(0, this, [this, reason = failReason_] {
      if (notices_.failed) notices_.failed(reason);
    });
    return;
  }
  // After the end, playback restarts from 0; after stop(), which only pauses, it resumes where it
  // was.
  if (finished_ || player_->mediaStatus() == QMediaPlayer::EndOfMedia) player_->setPosition(0);
  finished_ = false;
  player_->play();
  // The watch runs only if the media is not loaded yet. With the default of 15000 ms, a file still
  // loading after 15 seconds is reported as failed.
  const auto s = player_->mediaStatus();
  if (s == QMediaPlayer::NoMedia || s == QMediaPlayer::LoadingMedia || s == QMediaPlayer::StalledMedia)
    loadWatch_.start(loadTimeoutMs_);
}

void QtMediaBackend::stop() {
  loadWatch_.stop();
  if (player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
}

void QtMediaBackend::close() {
  loadWatch_.stop();
  if (open_) {
    player_->stop();
    player_->setSource(QUrl());
  }
  open_ = false;
  failed_ = false;
  failReason_.clear();
  finished_ = false;
}

bool QtMediaBackend::isPlaying() const { return open_ && player_->playbackState() == QMediaPlayer::PlayingState; }

qint64 QtMediaBackend::position() const { return open_ ? player_->position() : 0; }

// A negative duration is returned as 0.
qint64 QtMediaBackend::length() const { return open_ ? qMax<qint64>(0, player_->duration()) : 0; }

void QtMediaBackend::setPosition(qint64 ms) {
  if (open_) player_->setPosition(qMax<qint64>(0, ms));
}

void QtMediaBackend::setDisplay(QWidget* widget) {
  // The old video widget goes first, so at most one exists. A null widget leaves the player
  // without video output.
  dropVideo();
  display_ = widget;
  if (!widget) return;
  video_ = new QVideoWidget(widget);
  video_->setObjectName(QStringLiteral("video"));
  video_->setGeometry(widget->rect());
  video_->show();
  widget->installEventFilter(this);
  player_->setVideoOutput(video_.data());
}

// The output is detached before its widget is deleted. Both pointers are QPointers, so a display
// already destroyed, along with its child video widget, reads as null here.
void QtMediaBackend::dropVideo() {
  player_->setVideoOutput(nullptr);
  if (display_) display_->removeEventFilter(this);
  delete video_.data();
  display_ = nullptr;
}

bool QtMediaBackend::eventFilter(QObject* watched, QEvent* event) {
  // The video widget is in no layout, so it must be resized by hand with its parent.
  if (watched == display_ && video_ && event->type() == QEvent::Resize) video_->setGeometry(display_->rect());
  return QObject::eventFilter(watched, event);
}

void QtMediaBackend::onStatus() {
  switch (player_->mediaStatus()) {
    case QMediaPlayer::EndOfMedia:
      loadWatch_.stop();
      // finished_ stops a repeated EndOfMedia from notifying twice; play() clears it.
      if (open_ && !finished_ && !failed_) {
        finished_ = true;
        if (notices_.finished) notices_.finished();
      }
      break;
    case QMediaPlayer::InvalidMedia:
      reportFailure(player_->errorString().isEmpty() ? QStringLiteral("The media cannot be played: %1").arg(file_)
                                                     : player_->errorString());
      break;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
      if (player_->playbackState() == QMediaPlayer::PlayingState) loadWatch_.stop();
      break;
    default:
      break;
  }
}

void QtMediaBackend::onError() {
  if (player_->error() == QMediaPlayer::NoError) return;
  reportFailure(player_->errorString());
}

void QtMediaBackend::reportFailure(const QString& reason) {
  if (!open_ || failed_) return;
  // Set before stop(), so signals that stop() raises cannot report again.
  failed_ = true;
  failReason_ = reason;
  loadWatch_.stop();
  player_->stop();
  if (notices_.failed) notices_.failed(reason);
}
