/*
 * Forwards media player calls to a player that real() builds with the factory when it is first
 * needed. Only open() and setDisplay() with a widget can cause that; the other calls look at real_
 * and answer for themselves while it is empty.
 */
#include "platform/lazy_media_player.h"

#include "platform/error.h"

LazyMediaPlayer::LazyMediaPlayer(Factory make, QObject* parent)
    : MediaPlayer(parent), make_(std::move(make)) {}

LazyMediaPlayer::~LazyMediaPlayer() = default;

MediaPlayer& LazyMediaPlayer::real() {
  if (!real_) {
    real_ = make_();
    // A factory that returns null leaves real_ empty, so the next call that needs a player tries
    // the factory again.
    if (!real_) throw Error(QStringLiteral("No MCI device open."));
    // The file name may have been set long before, so it is handed over here; later names go
    // through setFileName().
    real_->setFileName(file_);
    connect(real_.get(), &MediaPlayer::finished, this, &MediaPlayer::finished);
    connect(real_.get(), &MediaPlayer::failed, this, &MediaPlayer::failed);
  }
  return *real_;
}

void LazyMediaPlayer::setFileName(const QString& file) {
  file_ = file;
  if (real_) real_->setFileName(file);
}

bool LazyMediaPlayer::open() {
  // Nothing is open yet, and a file that cannot open never does: no framework needed.
  if (!real_ && !FileAccess::openToRead(file_, place())) return false;
  MediaPlayer& player = real();
  player.setPlace(place());
  return player.open();
}

void LazyMediaPlayer::play() {
  if (!real_) throw Error(QStringLiteral("No MCI device open."));
  real_->play();
}

void LazyMediaPlayer::stop() {
  if (real_) real_->stop();
}

void LazyMediaPlayer::close() {
  if (real_) real_->close();
}

bool LazyMediaPlayer::isPlaying() const { return real_ && real_->isPlaying(); }

qint64 LazyMediaPlayer::position() const { return real_ ? real_->position() : 0; }

qint64 LazyMediaPlayer::length() const { return real_ ? real_->length() : 0; }

void LazyMediaPlayer::setPosition(qint64 ms) {
  if (real_) real_->setPosition(ms);
}

void LazyMediaPlayer::setDisplay(QWidget* widget) {
  if (!real_ && !widget) return;  // no video output to drop
  real().setDisplay(widget);
}
