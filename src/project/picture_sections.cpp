#include "project/picture_sections.h"

#include "platform/image.h"
#include "player/main_window.h"
#include "project/media_files.h"
#include "project/project_keys.h"
#include "project/project_state.h"
#include "project/value_limits.h"

void ApplyPictureSection(const ProjectKeys& keys, const PictureMember& m) {
  const QString& s = m.section;
  Image* im = m.image;
  if (!keys.isTrue(s, QStringLiteral("visible"))) return;
  if (m.variant == PictureMember::Changing) ChangeImageIndex = 1;

  im->setTop(ValueLimits::coord(keys.integer(s, QStringLiteral("top"), 0)));
  im->setLeft(ValueLimits::coord(keys.integer(s, QStringLiteral("left"), 0)));
  im->setHeight(ValueLimits::size(keys.integer(s, QStringLiteral("height"), m.defaultHeight)));
  im->setWidth(ValueLimits::size(keys.integer(s, QStringLiteral("width"), m.defaultWidth)));
  if (m.variant != PictureMember::Decoration)
    im->setCursorNumber(keys.integer(s, QStringLiteral("cursor"), 0));

  QString pictureKey = QStringLiteral("picture");
  if (m.variant == PictureMember::Changing &&
      keys.integer(s, QStringLiteral("time"), 0) >= 1)
    pictureKey = QStringLiteral("page1");
  MediaFiles::loadPicture(im, keys.text(s, pictureKey));

  if (m.variant == PictureMember::TitleBar &&
      keys.text(s, QStringLiteral("align"), QStringLiteral("alnone")) == QLatin1String("altop"))
    im->setAlign(Align::Top);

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

  if (m.rule.shows(keys)) im->show();
}
