#pragma once
// The slide show's transition control (PicShow1): it holds a picture and, on
// start(), changes what it shows from the picture it showed before to that
// picture with one of the numbered styles of transition_styles.h, in one
// second, then reports complete() on the GUI thread.
//  - Style 0..149; Stretch off: the picture at its own size, centred; on:
//    scaled to fit, keeping its proportions, StretchFine choosing smooth over
//    fast scaling.
//  - start() while a transition runs is ignored; stop() ends it at once on the
//    new picture and suppresses its completion; clear() empties what is shown
//    (not the picture), so the next transition starts from the black background.
//  - Both pictures of a transition are composed at the control's size when it
//    starts; frames are made from them alone.
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include "platform/control.h"

class TransitionView : public Control {
  Q_OBJECT
 public:
  static constexpr int kDurationMs = 1000;

  TransitionView(QWidget* parent, const QString& name);

  int Style() const { return style_; }
  void setStyle(int style);  // outside 0..149: 0
  bool Stretch() const { return stretch_; }
  void setStretch(bool on) { stretch_ = on; }
  bool StretchFine() const { return stretchFine_; }
  void setStretchFine(bool on) { stretchFine_ = on; }

  // The picture the next transition shows. naturalSize is its own size when
  // `picture` is a reduced decode of it (empty: the image's size).
  void setPicture(const QImage& picture, QSize naturalSize = QSize());
  void clearPicture();
  const QImage& picture() const { return picture_; }
  QSize pictureSize() const { return natural_; }
  bool hasPicture() const { return !picture_.isNull(); }

  void start();
  void stop();
  void clear();
  bool busy() const { return busy_; }
  // 0..1 while busy; 1 otherwise.
  double progress() const;
  // The frame shown now, at the control's size.
  QImage currentFrame() const;
  // The picture laid out as the control shows it, at `size`.
  QImage composed(QSize size) const;

 Q_SIGNALS:
  // The transition reached its end (never after stop()).
  void complete();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void tick();
  void finish();
  QImage shownAtSize() const;  // what is shown now, at the control's size

  int style_ = 0;
  bool stretch_ = false;
  bool stretchFine_ = false;
  QImage picture_;
  QSize natural_;
  QImage shown_;  // what shows when no transition runs (null: black)
  QImage from_, to_;
  bool busy_ = false;
  int runningStyle_ = 0;
  quint64 completionTicket_ = 0;
  QElapsedTimer clock_;
  QTimer frames_;
  mutable QImage frame_;
};
