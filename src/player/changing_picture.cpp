// The changing picture Image58 ([changeforpic]): the change step of Timer2 and
// the page-list command of the picture menu.
#include <QSet>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/page_list_window.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "player/play_errors.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/project_state.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace {

// A damaged list picture is reported the first time a tick meets it, not at
// every round of the list.
QSet<QString>& reportedPictures() {
  static QSet<QString> reported;
  return reported;
}

void loadListPicture(Image* image, const QString& path) {
  try {
    image->loadFromFile(path);
    reportedPictures().remove(path);
  } catch (const Error& e) {
    if (reportedPictures().contains(path)) return;
    reportedPictures().insert(path);
    PlayErrors::say(e.message());
  }
}

}  // namespace

void TForm3::Timer2Timer() {
  const IniFile& project = projectIni();
  const int time = project.ReadInteger("changeforpic", "time", 0);
  if (ChangeImageIndex < time) {
    ++ChangeImageIndex;
    const QString stored =
        project.ReadString("changeforpic", "page" + QString::number(ChangeImageIndex), QString());
    if (Playback::mediaExists(stored)) {
      if (Image58) loadListPicture(Image58, Playback::mediaPath(stored));
    } else {
      ChangeImageIndex = 1;
    }
  } else {
    ChangeImageIndex = 0;
  }
}

void TForm3::N71Click() {
  if (Timer2) Timer2->setEnabled(false);
  ChangeImageIndex = 0;
  if (!Form21) return;
  Form21->OpenFor(CurrentControlSection, projectIni().ReadInteger("changeforpic", "timer", 3000));
  setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(Form29), static_cast<QWidget*>(Form14),
                     static_cast<QWidget*>(Form15)})
    if (w) w->setEnabled(false);
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
}
