/*
 * Holds one attachment and draws it either as a scaled picture or as a file icon with its name.
 * setObject decides which by trying to decode the source; paintEvent then goes by whether picture_
 * is null. With nothing held, painting and opening do nothing, while saving raises an Error.
 */
#include "dialogs/object_container.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "album_files/picture_files.h"
#include "platform/error.h"
#include "platform/pictures.h"

ObjectContainer::ObjectContainer(QWidget* parent, const QString& name) : QFrame(parent) {
  setObjectName(name);
  setFrameStyle(QFrame::Sunken | QFrame::StyledPanel);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

void ObjectContainer::setObject(Attachment attachment) {
  // Cleared first, so that a failed decode or drawAspect 4 leaves no earlier picture and the new
  // object is drawn as an icon.
  picture_ = QImage();
  // A picture shows its content, decoded at most as large as it is drawn.
  if (attachment.drawAspect != 4) {
    try {
      picture_ = decodePictureByContent(readPictureFile(attachment.source, AlbumFile::Place::Chosen),
                                        contentsRect().adjusted(4, 4, -4, -4).size())
                     .image;
    } catch (const Error&) {
      // not a picture this program reads: drawn as an icon
    }
  }
  object_ = std::move(attachment);
  update();
}

void ObjectContainer::saveToFile(const QString& path) const {
  if (!object_) throw Error(QStringLiteral("Operation not allowed on an empty OLE container"));
  Services::attachments().write(path, *object_);
}

void ObjectContainer::doVerb() {
  if (object_) Services::attachments().openHeld(*object_);
}

void ObjectContainer::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (!object_) return;
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(4, 4, -4, -4);
  if (!picture_.isNull()) {
    // Shrinks to fit but does not enlarge: in a 192 x 92 area a 50 x 40 picture scales to 115 x 92
    // and is then bounded back to 50 x 40.
    const QSize size = picture_.size().scaled(area.size(), Qt::KeepAspectRatio).boundedTo(picture_.size());
    painter.drawImage(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size), picture_);
    return;
  }
  QIcon icon = QFileIconProvider().icon(QFileInfo(object_->fileName));
  if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_FileIcon);
  // The icon ends 3 pixels below the centre, so the name starts 7 below it.
  const QRect iconRect(area.center().x() - 16, area.center().y() - 28, 32, 32);
  icon.paint(&painter, iconRect);
  painter.drawText(QRect(area.left(), iconRect.bottom() + 4, area.width(), 40), Qt::AlignHCenter | Qt::TextWordWrap,
                   object_->fileName);
}

void ObjectContainer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) guard([this] { doVerb(); });
}
