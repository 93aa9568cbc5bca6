#include "platform/qt_media_player.h"

#include <QAudioOutput>
#include <QEvent>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

#include "platform/error.h"

namespace {
// Qt 6.4 also ships the ffmpeg backend, which crashes when there is no audio
// device; the program plays through GStreamer unless the user chose otherwise.
void chooseBackend() {
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
}  // namespace

QtMediaPlayer::QtMediaPlayer(QObject* parent) : MediaPlayer(parent) {
  chooseBackend();
  player_ = new QMediaPlayer(this);
  audio_ = new QAudioOutput(this);
  player_->setAudioOutput(audio_);
  loadWatch_.setSingleShot(true);
  connect(&loadWatch_, &QTimer::timeout, this, [this] {
    guard([this] {
      const auto s = player_->mediaStatus();
      if (open_ && (s == QMediaPlayer::NoMedia || s == QMediaPlayer::LoadingMedia ||
                    s == QMediaPlayer::StalledMedia))
        reportFailure(QStringLiteral("The media did not start: %1").arg(file_));
    });
  });
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this] { guard([this] { onStatus(); }); });
  connect(player_, &QMediaPlayer::errorOccurred, this, [this] { guard([this] { onError(); }); });
}

QtMediaPlayer::~QtMediaPlayer() {
  loadWatch_.stop();
  dropVideo();
  if (player_) {
    player_->disconnect(this);
    player_->stop();
  }
}

void QtMediaPlayer::setFileName(const QString& file) { file_ = file; }

bool QtMediaPlayer::open() {
  close();
  const QFileInfo info(file_);
  if (file_.isEmpty() || !info.isFile()) return false;
  open_ = true;
  player_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
  return true;
}

void QtMediaPlayer::play() {
  if (!open_) throw Error(QStringLiteral("No MCI device open."));
  if (failed_) {
    // The file already failed to load: tell the caller again, from the loop.
    QTimer::singleShot(0, this, [this, reason = failReason_] { Q_EMIT failed(reason); });
    return;
  }
  if (finished_ || player_->mediaStatus() == QMediaPlayer::EndOfMedia) player_->setPosition(0);
  finished_ = false;
  player_->play();
  const auto s = player_->mediaStatus();
  if (s == QMediaPlayer::NoMedia || s == QMediaPlayer::LoadingMedia || s == QMediaPlayer::StalledMedia)
    loadWatch_.start(loadTimeoutMs_);
}

void QtMediaPlayer::stop() {
  loadWatch_.stop();
  if (player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
}

void QtMediaPlayer::close() {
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

bool QtMediaPlayer::isPlaying() const {
  return open_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

qint64 QtMediaPlayer::position() const { return open_ ? player_->position() : 0; }

qint64 QtMediaPlayer::length() const { return open_ ? qMax<qint64>(0, player_->duration()) : 0; }

void QtMediaPlayer::setPosition(qint64 ms) {
  if (open_) player_->setPosition(qMax<qint64>(0, ms));
}

void QtMediaPlayer::setDisplay(QWidget* widget) {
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

void QtMediaPlayer::dropVideo() {
  if (player_) player_->setVideoOutput(nullptr);
  if (display_) display_->removeEventFilter(this);
  delete video_.data();
  display_ = nullptr;
}

bool QtMediaPlayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == display_ && video_ && event->type() == QEvent::Resize)
    video_->setGeometry(display_->rect());
  return MediaPlayer::eventFilter(watched, event);
}

void QtMediaPlayer::onStatus() {
  switch (player_->mediaStatus()) {
    case QMediaPlayer::EndOfMedia:
      loadWatch_.stop();
      if (open_ && !finished_ && !failed_) {
        finished_ = true;
        Q_EMIT finished();
      }
      break;
    case QMediaPlayer::InvalidMedia:
      reportFailure(player_->errorString().isEmpty()
                        ? QStringLiteral("The media cannot be played: %1").arg(file_)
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

void QtMediaPlayer::onError() {
  if (player_->error() == QMediaPlayer::NoError) return;
  reportFailure(player_->errorString());
}

void QtMediaPlayer::reportFailure(const QString& reason) {
  if (!open_ || failed_) return;
  failed_ = true;
  failReason_ = reason;
  loadWatch_.stop();
  player_->stop();
  Q_EMIT failed(reason);
}
