/*
 * Shows a picture in a box and keeps the decoded size close to what is drawn. A load goes to the
 * file service with the box's layout; the answer comes at once or later, and both ways end in
 * setPicture and pictureChanged, which drops what was derived from the old picture. Painting
 * computes the destination from the layout, then takes one of four ways: a part decoded 1:1, the
 * decoded image as it is, a scaled copy that is kept, or scaling while painting. The counter
 * loads_ ties a late answer to its request: a number that no longer matches means the picture is
 * unwanted.
 */
#include "platform/image.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

#include "platform/error.h"
#include "platform/file_access.h"
#include "platform/services.h"

namespace {
qint64 area(QSize s) { return qint64(s.width()) * s.height(); }

// `s` shrunk to fit `limit`, keeping its proportions.
QSize capped(QSize s, QSize limit) {
  if (s.width() <= limit.width() && s.height() <= limit.height()) return s;
  // An extreme shape can round one side to 0: 10000 x 2 within 1024 x 1024 gives 1024 x 0, raised
  // here to 1024 x 1.
  return s.scaled(limit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The shortest side of the decode limit, also without a screen.
constexpr int kMinDecodeSide = 1024;
}  // namespace

Image::Image(QWidget* parent, const QString& name) : Control(parent, name) { resize(105, 105); }

QSize PictureLayout::loadDecodeSize(QSize full) const {
  if (!full.isValid() || full.isEmpty()) return QSize();
  const QSize dest = autoSize ? full : destinationFor(full).size();
  QSize shown = dest.isEmpty() ? full : dest;
  // Example: 4000 x 3000 drawn 1:1 in an 800 x 800 box is 12,000,000 pixels, so it is decoded at
  // 1066 x 800.
  if (shown == full && area(full) > Image::kEagerDecodePixels) {
    // Shown 1:1 but very large: decode (and so check) it at a size that covers
    // the box; drawing decodes the whole picture when it is needed.
    QSize cover = full.scaled(box, Qt::KeepAspectRatioByExpanding).boundedTo(full);
    // A box of 0 x 0 gives an empty cover; an eighth of each side, at least 1, is used then.
    if (cover.isEmpty()) cover = QSize(std::max(1, full.width() / 8), std::max(1, full.height() / 8));
    shown = cover;
  }
  if (dest != full) shown = capped(shown.boundedTo(full), decodeLimit);  // drawn scaled, as drawing decodes
  return shown;
}

PictureLayout Image::layout() const {
  // A box that fills its parent keeps the parent's size whatever its auto size;
  // it is that size even before a hidden parent's resize reaches it.
  const bool fills = align() == Align::Client && parentWidget();
  const bool sizesToPicture = autoSize_ && !fills;
  const QSize box = fills ? parentWidget()->contentsRect().size() : size();
  return PictureLayout{box, sizesToPicture, stretch_, proportional_, center_, decodeLimit()};
}

void Image::loadFromFile(const QString& path) { loadFromFile(path, layout()); }

void Image::loadFromFile(const QString& path, const PictureLayout& shownAs) {
  pictureKindForPath(path);  // the extension decides first
  const quint64 load = ++loads_;
  const std::optional<PictureOutcome> now = FileAccess::service().loadPicture(
      path, shownAs, this, [this, load] { return load == loads_; },
      [this, load](const PictureOutcome& outcome) {
        if (load != loads_) return;  // another picture since, or dropped
        pending_ = 0;
        // Taken out before the picture is set, so that a load started from here on can register
        // its own callback without losing it.
        std::function<void()> then = std::move(afterPending_);
        afterPending_ = nullptr;
        bool set = false;
        guard([&] {
          try {
            setPicture(outcome());
            set = true;
          } catch (const Error& e) {
            // Late: it stops nothing; not said once its page went.
            if (load != quietLoad_) Services::messages().showErrorAside(e.message());
          }
        });
        if (set && then) guard(then);
      });
  if (!now) {
    // No answer yet: the old picture stays, and a callback waiting for an earlier load goes, since
    // that load's number is now out of date.
    pending_ = load;
    afterPending_ = nullptr;
    return;
  }
  setPicture((*now)());
}

bool Image::afterPendingLoad(std::function<void()> then) {
  // pending_ is not cleared when a load is dropped: with both at 5, dropPendingLoad() makes loads_
  // 6, and the mismatch means nothing is on its way.
  if (pending_ == 0 || pending_ != loads_) return false;
  afterPending_ = std::move(then);
  return true;
}

void Image::setPicture(const Picture& picture) {
  picture_ = picture;
  pictureChanged();
}

void Image::setPicture(const QImage& image) {
  Picture p;
  if (!image.isNull()) {
    p.kind = Picture::Bitmap;
    p.size = image.size();
    p.image = image;
  }
  setPicture(p);
}

void Image::setPicture(const QPixmap& pixmap) { setPicture(pixmap.toImage()); }

void Image::clearPicture() { setPicture(Picture()); }

void Image::pictureChanged() {
  ++loads_;
  // The size and transparency checks in shownImage and drawPart cannot tell one picture from
  // another, so what was kept must go here.
  part_ = QImage();
  partRect_ = QRect();
  shown_ = QImage();
  shownDecode_ = QSize();
  cache_ = QPixmap();
  cacheSize_ = QSize();
  if (autoSize_ && !picture_.isNull()) resize(picture_.size);
  realign();
  update();
}

void Image::setAutoSize(bool on) {
  autoSize_ = on;
  if (on && !picture_.isNull()) resize(picture_.size);
  realign();
  update();
}

void Image::setStretch(bool on) {
  stretch_ = on;
  update();
}

void Image::setProportional(bool on) {
  proportional_ = on;
  update();
}

void Image::setCenter(bool on) {
  center_ = on;
  update();
}

void Image::setTransparent(bool on) {
  transparent_ = on;
  update();
}

QRect Image::destinationRect() const { return layout().destinationFor(picture_.size); }

QRect PictureLayout::destinationFor(QSize picture) const {
  int w = picture.width(), h = picture.height();
  const int cw = box.width(), ch = box.height();
  if (stretch || (proportional && (w > cw || h > ch))) {
    // Example with proportional and center in a 100 x 40 box: a 400 x 200 picture first gets 100 x
    // 50, too high, then 80 x 40, and starts at (10, 0). Without stretch, proportional only
    // shrinks.
    if (proportional && w > 0 && h > 0) {
      const double aspect = double(w) / h;
      if (w > h) {
        w = cw;
        h = int(cw / aspect);
        if (h > ch) {
          h = ch;
          w = int(ch * aspect);
        }
      } else {
        h = ch;
        w = int(ch * aspect);
        if (w > cw) {
          w = cw;
          h = int(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  QRect r(0, 0, w, h);
  if (center) r.translate((cw - w) / 2, (ch - h) / 2);
  return r;
}

QSize Image::decodeLimit() const {
  QSize screenSize;
  // Counted in device pixels: a 1920 x 1080 screen at ratio 1.5 gives a square of 2880.
  if (const QScreen* s = screen()) screenSize = (QSizeF(s->size()) * s->devicePixelRatio()).toSize();
  const int side = std::max({screenSize.width(), screenSize.height(), kMinDecodeSide});
  return {side, side};
}

QSize Image::decodeSizeFor(QSize shown) const {
  if (shown == picture_.size) return shown;  // 1:1: every pixel may show
  return capped(shown.boundedTo(picture_.size), decodeLimit());
}

const QImage& Image::shownImage(QSize shown) const {
  const QSize want = decodeSizeFor(shown);
  // transparent_ is part of the test because setTransparent only asks for a repaint and clears
  // nothing.
  if (!shown_.isNull() && shownDecode_ == want && shownTransparent_ == transparent_) return shown_;
  QImage img = picture_.decodedFor(want);
  if (img.cacheKey() != picture_.image.cacheKey()) picture_.image = img;  // keep the better decode
  img = shownPixels(picture_, img, transparent_);
  shown_ = img;
  shownDecode_ = want;
  shownTransparent_ = transparent_;
  return shown_;
}

QRect Image::showableArea() const {
  QRect area = rect();
  const QWidget* top = window();
  if (top != this) area &= QRect(mapFrom(top, QPoint(0, 0)), top->size());
  // A window not shown (drawn into an image) has no place on a screen yet.
  if (const QScreen* s = screen(); s && isVisible())
    area &= QRect(mapFromGlobal(s->geometry().topLeft()), s->geometry().size());
  return area;
}

bool Image::drawPart(QPainter& painter, const QRect& dest, const QRect& exposed) const {
  const QRect showable = dest & showableArea();
  const QRect needed = showable & exposed;
  // Nothing visible to paint counts as done; false would send drawPicture on to decode the whole
  // picture.
  if (needed.isEmpty()) return true;
  if (part_.isNull() || !partRect_.contains(needed) || partTransparent_ != transparent_) {
    // Asks for the whole showable area, not just the exposed strip, so later paints inside it
    // reuse the part. At 1:1, subtracting the destination's corner turns box coordinates into
    // picture coordinates.
    const QImage part = picture_.decodedPart(showable.translated(-dest.topLeft()));
    if (part.isNull()) return false;
    part_ = shownPixels(picture_, part, transparent_);
    partRect_ = QRect(showable.topLeft(), part.size());
    partTransparent_ = transparent_;
  }
  painter.drawImage(partRect_.topLeft(), part_);
  return true;
}

void Image::drawPicture(QPainter& painter, const QRect& dest, const QRect& exposed) const {
  if (picture_.isNull() || dest.isEmpty()) return;
  if (dest.size() == picture_.size && area(dest.size()) > kEagerDecodePixels && drawPart(painter, dest, exposed))
    return;
  const QImage& img = shownImage(dest.size());
  if (img.isNull()) return;
  if (img.size() == dest.size()) {
    painter.drawImage(dest.topLeft(), img);
    return;
  }
  const bool bitmap = picture_.kind == Picture::Bitmap;
  if (area(dest.size()) <= kScaledCachePixels) {
    // The key follows the decoded image, so different pixels at the same size still make a new
    // scaled copy.
    if (cache_.isNull() || cacheSize_ != dest.size() || cacheKey_ != img.cacheKey()) {
      cache_ = QPixmap::fromImage(
          img.scaled(dest.size(), Qt::IgnoreAspectRatio, bitmap ? Qt::FastTransformation : Qt::SmoothTransformation));
      cacheSize_ = dest.size();
      cacheKey_ = img.cacheKey();
    }
    painter.drawPixmap(dest.topLeft(), cache_);
    return;
  }
  // Larger than any screen: only the painted part is scaled, as it is drawn.
  painter.save();
  // Confines the scaling to the exposed part; save and restore keep the clip and the hint from
  // staying on the caller's painter.
  painter.setClipRect(exposed, Qt::IntersectClip);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, !bitmap);
  painter.drawImage(QRectF(dest), img, QRectF(img.rect()));
  painter.restore();
}

QImage Image::renderedImage() const {
  QImage out(size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  drawPicture(p, destinationRect(), rect());
  return out;
}

void Image::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) return;
  QPainter p(this);
  drawPicture(p, destinationRect(), event->rect());
}

void Image::resizeEvent(QResizeEvent* event) {
  Control::resizeEvent(event);
  update();
}
