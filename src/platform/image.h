#pragma once
// The picture box: a picture, auto size, stretch, proportional, centre,
// transparent (a bitmap's lower-left pixel colour), alignment in its parent.
// A picture is decoded at the size it is shown: the load takes the layout the
// box will have (by default its present one; a caller that sets the style
// flags after the picture passes the layout they give), and decodes the whole
// picture only when it is shown 1:1. A picture of more than
// kEagerDecodePixels shown 1:1 is decoded (and so checked) at load only at a
// size covering the box, and when drawn only the part of it that the box can
// show (inside its window and its screen), from the file read again on the
// GUI thread while it is unchanged.
// Whatever size an album gives the box, memory stays bounded: a scaled picture
// is decoded at most at the screen's size, and a box drawn larger than
// kScaledCachePixels scales only the part of the picture being painted.
// An animated GIF shows its first frame.
#include <QPixmap>
#include <functional>

#include "platform/control.h"
#include "platform/pictures.h"

// What decides where a box draws its picture, and so the size to decode at.
struct PictureLayout {
  QSize box;
  bool autoSize = false;
  bool stretch = false;
  bool proportional = false;
  bool center = false;
  QSize decodeLimit;  // see Image::decodeLimit

  // Where a picture of `picture` pixels is drawn in the box.
  QRect destinationFor(QSize picture) const;
  // The size to decode a picture of `full` pixels at when loading it into the
  // box: full when shown 1:1 (but see kEagerDecodePixels), else the size it is
  // drawn at, bounded by full and by decodeLimit. Invalid when full is unknown.
  QSize loadDecodeSize(QSize full) const;

  bool operator==(const PictureLayout&) const = default;
};

class Image : public Control {
  Q_OBJECT
 public:
  Image(QWidget* parent, const QString& name);

  // Loads the file (format by extension) through the file service
  // (FileAccess::loadPicture: a file named by what is shown). Throws Error
  // with the picture messages; on error the box keeps the picture it had.
  // The picture is decoded for `shownAs`, the layout the box has once the
  // caller is done. A picture the service answers later (a slow disk) is set
  // when it arrives, its error said then aside, unless another picture was
  // set or loaded since or dropPendingLoad() was called: the box keeps what
  // it shows meanwhile.
  void loadFromFile(const QString& path);
  void loadFromFile(const QString& path, const PictureLayout& shownAs);
  // A picture still on its way is not set any more (what it was loaded for
  // went).
  void dropPendingLoad() { ++loads_; }
  // The page that asked for the picture still on its way went, but the box
  // keeps showing what that page put in it: the picture still comes, and an
  // error of it is not said over the page shown now.
  void dropPendingError() { quietLoad_ = loads_; }
  // When a picture is still on its way: `then` runs once,
  // right after it comes into the box (not when it is dropped or superseded),
  // and true is returned. False, and nothing kept, when no picture is on its
  // way. A window sized by its picture sizes itself this way.
  bool afterPendingLoad(std::function<void()> then);
  // The box's present layout.
  PictureLayout layout() const;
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
  // The size to decode at for drawing the picture at `shown`.
  QSize decodeSizeFor(QSize shown) const;
  // The decoded pixels for drawing at `shown`, transparency applied.
  const QImage& shownImage(QSize shown) const;
  // Draws the picture at `dest`; only `exposed` needs to be right.
  void drawPicture(QPainter& painter, const QRect& dest, const QRect& exposed) const;
  // The same for a large picture drawn 1:1 (see above); false when there is
  // nothing to decode its part from.
  bool drawPart(QPainter& painter, const QRect& dest, const QRect& exposed) const;
  // The part of the box that can be seen: inside its window and, while
  // shown, its screen.
  QRect showableArea() const;
  void pictureChanged();

  quint64 loads_ = 0;  // each picture set or loaded counts one
  quint64 pending_ = 0;  // the load whose picture is on its way (0: none)
  quint64 quietLoad_ = 0;  // a load whose late error is not said
  std::function<void()> afterPending_;  // run when that picture comes
  mutable Picture picture_;  // its image may be replaced by a better decode when drawn
  bool autoSize_ = false;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  bool transparent_ = false;
  mutable QImage shown_;  // see shownImage
  mutable QSize shownDecode_;
  mutable bool shownTransparent_ = false;
  mutable QImage part_;  // see drawPart: the part decoded, transparency applied
  mutable QRect partRect_;  // where it is drawn in the box
  mutable bool partTransparent_ = false;
  mutable QPixmap cache_;  // shown_ scaled to cacheSize_
  mutable QSize cacheSize_;
  mutable qint64 cacheKey_ = 0;
};
