/*
 * Puts buttons, titles, pictures and frames into a fixed starting state by setting their
 * properties one after another, so whatever an earlier load left in those properties is
 * overwritten. Pictures with a built-in size share generated panels from a cache that lives as
 * long as the program.
 */
#include "project/control_design.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include "platform/colours.h"
#include "platform/cursors.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/shape.h"
#include "platform/speed_button.h"
#include "platform/vcl_font.h"

namespace ControlDesign {
namespace {

// One stock picture per size: a light panel with a darker rim, shared by all
// boxes of that size.
const QImage& stockPicture(QSize size) {
  // Grows by one image per distinct size and is never emptied. The reference returned points into
  // it, so use it before another size is asked for.
  static QHash<quint64, QImage> cache;
  // Width in the upper 32 bits, height in the lower: 84 x 41 becomes (84 << 32) | 41, which
  // differs from 41 x 84. The inner casts keep a negative height from spilling into the width's
  // half.
  const quint64 key = (quint64(quint32(size.width())) << 32) | quint32(size.height());
  auto it = cache.find(key);
  if (it == cache.end()) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(0xE8, 0xE8, 0xE8));
    QPainter p(&img);
    p.setPen(QColor(0x90, 0x90, 0x90));
    // A one pixel outline reaches one pixel beyond the given width and height, hence the minus 1
    // that keeps the right and bottom rim inside the image.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.end();
    it = cache.insert(key, img);
  }
  return *it;
}

}  // namespace

void speedButton(SpeedButton* button, const QString& caption, const QString& hint) {
  button->hide();
  button->setAlign(Align::None);
  button->setBounds(0, 0, 80, 40);
  button->setCaption(caption);
  button->setHintText(hint);
  button->clearGlyph();
  button->setLayout(SpeedButton::GlyphLeft);
  button->setFlat(false);
  button->setDown(false);
  button->setCursorNumber(Cursors::crDefault);
  button->setFontProps(VclFont());
}

void title(Label* label, const QString& caption, const QString& hint, TitleLayout layout,
           bool autoSize) {
  label->hide();
  label->setAlign(Align::None);
  // Off while the bounds are set, so that the caption and font cannot resize the label; the
  // requested value follows as the last step.
  label->setAutoSize(false);
  label->setBounds(0, 0, 80, 40);
  label->setCaption(caption);
  label->setHintText(hint);
  label->setAlignment(Label::Center);
  label->setLayout(layout == TitleLayout::CentredBothWays ? Label::LayoutCenter
                                                          : Label::LayoutTop);
  label->setTransparent(false);
  label->setColor(Colours::clSkyBlue);
  label->setCursorNumber(Cursors::crDefault);
  label->setFontProps(VclFont());
  label->setAutoSize(autoSize);
}

void picture(Image* image, QSize builtIn, const QString& hint) {
  image->hide();
  image->setAlign(Align::None);
  image->setAutoSize(false);
  image->setStretch(false);
  image->setProportional(false);
  image->setTransparent(false);
  image->setCenter(true);
  // A size counts as empty when either side is 0 or less, so 84 x 0 also gives a 48 x 48 box
  // without a picture.
  image->setBounds(0, 0, builtIn.isEmpty() ? 48 : builtIn.width(),
                   builtIn.isEmpty() ? 48 : builtIn.height());
  image->setCursorNumber(Cursors::crDefault);
  image->setHintText(hint);
  if (builtIn.isEmpty())
    image->clearPicture();
  else
    image->setPicture(stockPicture(builtIn));
}

void windowFrame(Shape* shape) {
  // Client alignment supplies the size, so no bounds are set here as they are in decorationFrame.
  shape->setAlign(Align::Client);
  shape->setShapeType(Shape::Rectangle);
  shape->setPenColor(Colours::clBlue);
  shape->setPenWidth(3);
  shape->setPenMode(Shape::PmMask);
  shape->setBrushColor(Colours::clWhite);
  // Without a fill only the outline is drawn and the window's contents stay visible inside it.
  shape->setBrushStyle(Shape::Clear);
  shape->show();
}

void decorationFrame(Shape* shape) {
  shape->hide();
  shape->setAlign(Align::None);
  shape->setShapeType(Shape::Rectangle);
  shape->setPenColor(Colours::clBlack);
  shape->setPenWidth(1);
  shape->setPenMode(Shape::PmCopy);
  shape->setBrushColor(Colours::clWhite);
  shape->setBrushStyle(Shape::Solid);
  shape->setBounds(0, 0, 65, 65);
}

}  // namespace ControlDesign
