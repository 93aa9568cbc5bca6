#include "platform/image.h"

#include <QPainter>
#include <QResizeEvent>

namespace {
qint64 area(QSize s) { return qint64(s.width()) * s.height(); }
}  // namespace

Image::Image(QWidget* parent, const QString& name) : Control(parent, name) { resize(105, 105); }

void Image::loadFromFile(const QString& path) {
  const QString ext = pictureExtension(path);
  pictureKindForPath(path);  // the extension decides first
  const QByteArray data = readPictureFile(path);
  const QSize full = peekPictureSize(data, ext);
  QSize shown;
  if (full.isValid() && !full.isEmpty()) {
    shown = autoSize_ ? full : destinationRectFor(full).size();
    if (shown.isEmpty()) shown = full;
    if (area(shown) > kEagerDecodePixels) {
      // Shown at its own size for now, but the album sets the style flags
      // after the picture: decode (and so check) it at a size that covers the
      // box; drawing decodes the whole picture only if it is still needed.
      QSize cover = full.scaled(size(), Qt::KeepAspectRatioByExpanding).boundedTo(full);
      if (cover.isEmpty()) cover = QSize(std::max(1, full.width() / 8), std::max(1, full.height() / 8));
      shown = cover;
    }
  }
  setPicture(decodePicture(data, ext, shown));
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

QRect Image::destinationRect() const { return destinationRectFor(picture_.size); }

QRect Image::destinationRectFor(QSize picture) const {
  int w = picture.width(), h = picture.height();
  const int cw = width(), ch = height();
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_ && w > 0 && h > 0) {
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
  if (center_) r.translate((cw - w) / 2, (ch - h) / 2);
  return r;
}

const QPixmap& Image::shownPixmap() const {
  const QSize dest = destinationRect().size();
  if (!cache_.isNull() && cacheSize_ == dest && cacheTransparent_ == transparent_) return cache_;
  cacheSize_ = dest;
  cacheTransparent_ = transparent_;
  cache_ = QPixmap();
  if (picture_.isNull() || dest.isEmpty()) return cache_;
  QImage img = picture_.decodedFor(dest);
  if (img.cacheKey() != picture_.image.cacheKey()) picture_.image = img;  // keep the better decode
  const bool bitmap = picture_.kind == Picture::Bitmap;
  if (transparent_ && bitmap) img = withLowerLeftTransparent(img);
  if (img.size() != dest)
    img = img.scaled(dest, Qt::IgnoreAspectRatio, bitmap ? Qt::FastTransformation : Qt::SmoothTransformation);
  cache_ = QPixmap::fromImage(img);
  return cache_;
}

QImage Image::renderedImage() const {
  QImage out(size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  const QPixmap& pm = shownPixmap();
  if (!pm.isNull()) p.drawPixmap(destinationRect().topLeft(), pm);
  return out;
}

void Image::paintEvent(QPaintEvent*) {
  const QPixmap& pm = shownPixmap();
  if (pm.isNull()) return;
  QPainter p(this);
  p.drawPixmap(destinationRect().topLeft(), pm);
}

void Image::resizeEvent(QResizeEvent* event) {
  Control::resizeEvent(event);
  update();
}
