#pragma once
// The picture box: a picture, auto size, stretch, proportional, centre,
// transparent (a bitmap's lower-left pixel colour), alignment in its parent.
// A large photo is decoded at the size it is shown: at load when the box's
// flags already say so; otherwise at load at a size that covers the box (the
// album sets the flags after the picture), and in full only when drawn 1:1.
// Whatever size an album gives the box, memory stays bounded: a scaled picture
// is decoded at most at the screen's size, and a box drawn larger than
// kScaledCachePixels scales only the part of the picture being painted.
// An animated GIF shows its first frame.
#include <QPixmap>

#include "platform/control.h"
#include "platform/pictures.h"

class Image : public Control {
  Q_OBJECT
 public:
  Image(QWidget* parent, const QString& name);

  // Loads the file (format by extension). Throws Error with the picture
  // messages; on error the box keeps the picture it had.
  void loadFromFile(const QString& path);
  // Sets an already loaded picture (from loadPicture()).
  void setPicture(const Picture& picture);
  // Sets decoded pixels (a picture of kind Bitmap when from an image).
  void setPicture(const QImage& image);
  void setPicture(const QPixmap& pixmap);
  void clearPicture();
  const Picture& picture() const { return picture_; }
  bool hasPicture() const { return !picture_.isNull(); }
  // The picture's own size (auto size takes it); empty when none.
  QSize pictureSize() const { return picture_.size; }

  void setAutoSize(bool on);
  bool autoSize() const { return autoSize_; }
  void setStretch(bool on);
  bool stretch() const { return stretch_; }
  void setProportional(bool on);
  bool proportional() const { return proportional_; }
  void setCenter(bool on);
  bool center() const { return center_; }
  void setTransparent(bool on);
  bool transparent() const { return transparent_; }

  // Where the picture is drawn in the box for the current flags.
  QRect destinationRect() const;
  // The box as drawn: the picture at destinationRect on a transparent
  // background, size() large.
  QImage renderedImage() const;

  // A picture with more pixels than this, at the size it is shown at load,
  // is decoded at load only at a size covering the box (see above).
  static constexpr qint64 kEagerDecodePixels = 4'000'000;
  // A picture drawn at up to this many pixels is scaled once and kept; a
  // larger one is scaled part by part as it is painted.
  static constexpr qint64 kScaledCachePixels = 4'000'000;

  // The largest size a picture drawn scaled is decoded at (a square as wide
  // as the screen is long): more could not be seen.
  QSize decodeLimit() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect destinationRectFor(QSize picture) const;
  // The size to decode at for drawing the picture at `shown`.
  QSize decodeSizeFor(QSize shown) const;
  // The decoded pixels for drawing at `shown`, transparency applied.
  const QImage& shownImage(QSize shown) const;
  // Draws the picture at `dest`; only `exposed` needs to be right.
  void drawPicture(QPainter& painter, const QRect& dest, const QRect& exposed) const;
  void pictureChanged();

  mutable Picture picture_;  // its image may be replaced by a better decode when drawn
  bool autoSize_ = false;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  bool transparent_ = false;
  mutable QImage shown_;  // see shownImage
  mutable QSize shownDecode_;
  mutable bool shownTransparent_ = false;
  mutable QPixmap cache_;  // shown_ scaled to cacheSize_
  mutable QSize cacheSize_;
  mutable qint64 cacheKey_ = 0;
};
