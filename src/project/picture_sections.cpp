/*
 * Turns the keys of a picture section into the state of its picture box, and can list the picture
 * ahead so that it is decoded early. Listing and applying both go through pictureKey and
 * PictureSectionLayout, which gives them the same stored path and the same rules for the box. The
 * layout is worked out from the keys before the style setters run, so a changed setter in
 * ApplyPictureSection needs its match in PictureSectionLayout.
 */
#include "project/picture_sections.h"

#include "album_files/picture_decodes.h"
#include "album_files/picture_files.h"
#include "platform/image.h"
#include "player/main_window.h"
#include "project/media_files.h"
#include "project/project_keys.h"
#include "project/project_state.h"
#include "project/value_limits.h"

namespace {

// The key naming the picture the section loads.
QString pictureKey(const ProjectKeys& keys, const PictureMember& m) {
  // A missing time reads as 0 and leads to "picture"; time=1 or more leads to "page1". The other
  // variants do not look at time.
  if (m.variant == PictureMember::Changing && keys.integer(m.section, QStringLiteral("time"), 0) >= 1)
    return QStringLiteral("page1");
  return QStringLiteral("picture");
}

// The size a box given `size` takes in its parent under `align` (see Control::realign).
QSize alignedSize(const Image* im, QSize size, Align align) {
  const QWidget* p = im->parentWidget();
  if (!p) return size;
  const QSize area = p->contentsRect().size();
  // Top and Bottom take the parent's width and keep the height: 48x48 in an 800x600 parent becomes
  // 800x48, with Left 48x600 and with Client 800x600.
  switch (align) {
    case Align::None: break;
    case Align::Top:
    case Align::Bottom: size.setWidth(area.width()); break;
    case Align::Left:
    case Align::Right: size.setHeight(area.height()); break;
    case Align::Client: size = area; break;
  }
  return size;
}

bool alignsTop(const ProjectKeys& keys, const PictureMember& m) {
  return m.variant == PictureMember::TitleBar &&
         keys.text(m.section, QStringLiteral("align"), QStringLiteral("alnone")) == QLatin1String("altop");
}

}  // namespace

PictureLayout PictureSectionLayout(const ProjectKeys& keys, const PictureMember& m) {
  const QString& s = m.section;
  PictureLayout l = m.image->layout();
  const QSize given(ValueLimits::size(keys.integer(s, QStringLiteral("width"), m.defaultWidth)),
                    ValueLimits::size(keys.integer(s, QStringLiteral("height"), m.defaultHeight)));
  // The box gets its top alignment after the picture is loaded, so a title bar bound for the top
  // is measured here as if it were there already.
  const Align align = alignsTop(keys, m) ? Align::Top : m.image->align();
  l.box = alignedSize(m.image, given, align);
  // A client-aligned box fills its parent, so autosize does not count in its layout.
  l.autoSize = keys.flag(s, QStringLiteral("autosize"), false) && align != Align::Client;
  l.proportional = keys.flag(s, QStringLiteral("proportional"), false);
  if (m.variant == PictureMember::Shared) l.center = keys.flag(s, QStringLiteral("transparent"), false);
  // A title bar keeps the stretch its box already has.
  if (m.variant != PictureMember::TitleBar) l.stretch = keys.flag(s, QStringLiteral("stretch"), false);
  return l;
}

void ListPictureSection(const ProjectKeys& keys, const PictureMember& m, PictureDecodes& decodes) {
  if (!keys.isTrue(m.section, QStringLiteral("visible"))) return;
  decodes.addPicture(MediaFiles::existing(keys.text(m.section, pictureKey(keys, m))),
                     PictureSectionLayout(keys, m));
}

void ApplyPictureSection(const ProjectKeys& keys, const PictureMember& m) {
  const QString& s = m.section;
  Image* im = m.image;
  if (!keys.isTrue(s, QStringLiteral("visible"))) return;
  // A changing section that is not visible has returned above and leaves the index as it was.
  if (m.variant == PictureMember::Changing) ChangeImageIndex = 1;

  im->setTop(ValueLimits::coord(keys.integer(s, QStringLiteral("top"), 0)));
  im->setLeft(ValueLimits::coord(keys.integer(s, QStringLiteral("left"), 0)));
  im->setHeight(ValueLimits::size(keys.integer(s, QStringLiteral("height"), m.defaultHeight)));
  im->setWidth(ValueLimits::size(keys.integer(s, QStringLiteral("width"), m.defaultWidth)));
  if (m.variant != PictureMember::Decoration)
    im->setCursorNumber(keys.integer(s, QStringLiteral("cursor"), 0));

  // The style keys follow the picture: it is decoded for the box they give.
  MediaFiles::loadPicture(im, keys.text(s, pictureKey(keys, m)), PictureSectionLayout(keys, m));

  if (alignsTop(keys, m)) im->setAlign(Align::Top);

  im->setAutoSize(keys.flag(s, QStringLiteral("autosize"), false));
  im->setProportional(keys.flag(s, QStringLiteral("proportional"), false));
  const bool transparent = keys.flag(s, QStringLiteral("transparent"), false);
  if (m.variant == PictureMember::Shared)
    im->setCenter(transparent);
  else
    im->setTransparent(transparent);
  if (m.variant != PictureMember::TitleBar)
    im->setStretch(keys.flag(s, QStringLiteral("stretch"), false));

  if (m.variant == PictureMember::Changing && Form3 && Form3->Timer2)
    Form3->Timer2->setInterval(
        ValueLimits::interval(keys.integer(s, QStringLiteral("timer"), 3000)));

  // When the rule says no, the box is left as it is, not hidden.
  if (m.rule.shows(keys)) im->show();
}
