/*
 * Handles mouse moves over main and sub pictures, from finding the table row to the designer's
 * marks, the hover picture and the hover sound. PictureMouseMove looks the row up by component
 * name and mouseMove runs the three steps in that order. HoverFlags and HoverSoundArmed are
 * one-shot states: the steps here only use them up, so a further effect needs them set to 1 again.
 */
#include "player/picture_hover.h"

#include <QAction>

#include "album_files/ini_file.h"
#include "editing/control_sections.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "player/design_drag.h"
#include "player/hover_state.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/prompt_sound.h"

namespace PictureHover {

namespace {

using ControlSections::Family;
using ControlSections::Row;

void setChecked(QAction* item, bool on) {
  if (item) item->setChecked(on);
}

void designPart(TForm3& form, const Row& row, Image* image, Qt::MouseButtons buttons, int x, int y) {
  const bool moveTicked = form.N7 && form.N7->isChecked();
  // A false result from the drag step ends the designer part, so no menu mark changes.
  if (!DesignDrag::move(image, row.section, moveTicked, buttons.testFlag(Qt::LeftButton), x, y)) return;
  const IniFile& ini = projectIni();
  setChecked(form.N27, !ini.ReadString(row.section, "sound", QString()).isEmpty());
  setChecked(form.N26, !ini.ReadString(row.section, "sound2", QString()).isEmpty());
  // The hand cursor ticks "手形鼠标", the arrow clears it, any other cursor leaves it.
  if (image->cursorNumber() == -21) setChecked(form.N25, true);
  if (image->cursorNumber() == 0) setChecked(form.N25, false);
  setPictureMarks(form, row);
  if (row.family == Family::MainPicture)
    setChecked(form.N56, ini.ReadString(row.section, "picture2", QStringLiteral("false")) != row.picture2);
}

// The hover picture, when the file is there; a file that cannot be decoded
// is reported once and counts as missing.
void showHoverPicture(Image* image, const QString& picture2) {
  if (Playback::mediaExists(picture2)) Playback::loadPictureReportedOnce(image, Playback::mediaPath(picture2));
}

// Using up the entry keeps the stream of mouse moves from loading the picture again each time. It
// is used up even when the file is missing; a main picture then still runs Button2Click.
void hoverPart(TForm3& form, const Row& row, Image* image) {
  const IniFile& ini = projectIni();
  int& entry = HoverFlags[size_t(row.hover)];
  if (row.family == Family::MainPicture) {
    // A missing key reads as empty text, which differs from any non-empty stock name and so still
    // counts as a changed picture.
    const QString picture2 = ini.ReadString(row.section, "picture2", QString());
    if (picture2 != row.picture2 && entry == 1) {
      showHoverPicture(image, picture2);
      form.Button2Click();
      entry = 0;
    }
  } else if (ini.ReadBool("two", "line", false) && entry == 1) {
    showHoverPicture(image, ini.ReadString(row.section, "picture2", QString()));
    entry = 0;
  }
}

}  // namespace

void setPictureMarks(TForm3& form, const Row& row) {
  auto* image = qobject_cast<Image*>(ControlSections::control(form, row));
  // A row whose control is absent or not an Image leaves the marks alone.
  if (!image) return;
  setChecked(form.N11, image->transparent());
  setChecked(form.N12, image->autoSize());
  setChecked(form.N9, projectIni().ReadString(row.section, "picture", QStringLiteral("false")) != row.picture);
  setChecked(form.N28, image->proportional());
  setChecked(form.N84, image->stretch());
}

void mouseMove(TForm3& form, const Row& row, Qt::MouseButtons buttons, int x, int y) {
  auto* image = qobject_cast<Image*>(ControlSections::control(form, row));
  // A negative hover index means the row has no entry; it must be stopped here, because the cast
  // to size_t in hoverPart would turn it into a huge index.
  if (!image || row.hover < 0) return;
  designPart(form, row, image, buttons, x, y);
  hoverPart(form, row, image);
  if (HoverSoundArmed == 1) {
    // Cleared before the sound starts, so a move handled meanwhile cannot start it again.
    HoverSoundArmed = 0;
    PromptSound::playSection(form, row.section, QStringLiteral("sound2"));
  }
}

}  // namespace PictureHover

void TForm3::PictureMouseMove(int imageNumber, Qt::MouseButtons buttons, int x, int y) {
  const ControlSections::Row* row = ControlSections::byComponent(QStringLiteral("Image%1").arg(imageNumber));
  // Numbers without a row, and pictures of other families, are ignored.
  if (!row || (row->family != ControlSections::Family::MainPicture &&
               row->family != ControlSections::Family::SubPicture))
    return;
  PictureHover::mouseMove(*this, *row, buttons, x, y);
}
