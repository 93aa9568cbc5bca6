// Design-time commands of the main window's picture and background menus:
// "拉伸" (N84), "图像转换" (N56) and "主窗体设置" (N60).
#include <QAction>
#include <QGroupBox>
#include <QTabWidget>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/undo_backup.h"
#include "dialogs/window_settings_window.h"
#include "editing/control_sections.h"
#include "editing/editing_state.h"
#include "editing/import_check.h"
#include "platform/controls.h"
#include "platform/services.h"
#include "player/design_drag.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/playback_context.h"
#include "player/project_ini.h"

namespace {

const ControlSections::Row* selectedPicture() {
  const ControlSections::Row* row = ControlSections::bySection(CurrentControlSection);
  return row && ControlSections::isPicture(*row) ? row : nullptr;
}

}  // namespace

// "拉伸": the selected picture stretches or not as the item's new mark says;
// its section's "Stretch" is written as the picture now has it. A section
// that is no picture writes nothing and takes no backup.
void TForm3::N84Click() {
  const ControlSections::Row* row = selectedPicture();
  if (!row) return;
  auto* picture = qobject_cast<Image*>(ControlSections::control(*this, *row));
  if (!picture) return;
  picture->setStretch(N84 && N84->isChecked());
  UndoBackup::take();
  writableProject().WriteBool(row->section, "Stretch", picture->stretch());
}

// "图像转换": the hover picture of one of the 30 pictures that have one. Ticked,
// a picked picture goes through the import check; whatever is stored then
// must name an existing file, else the default hover picture is written.
// Unticked, the default is written. The live picture is not touched (the
// next hover shows the new one).
void TForm3::N56Click() {
  if (Edit10) Edit10->setText(QStringLiteral("picture2"));
  // A cancelled dialog never imports an earlier choice.
  struct ClearPick {
    ~ClearPick() { PickedFileName.clear(); }
  } clearPick;
  const ControlSections::Row* row = ControlSections::bySection(CurrentControlSection);
  if (!row || !row->hoverPictureCommand) return;
  const QString section = row->section;
  UndoBackup::Scope command;
  IniFile& project = writableProject();
  auto writeDefault = [&] {
    UndoBackup::take();
    project.WriteString(section, "picture2", row->picture2);
  };
  if (!(N56 && N56->isChecked())) {
    writeDefault();
    return;
  }
  PickedFileName = Services::pickers().openFile(
      QString(), Playback::programFolder(), QStringLiteral("Picture files(*.jpg *.bmp)|*.jpg;*.bmp|All files(*.*)|*.*"));
  if (!PickedFileName.isEmpty()) ChosenFileRelative = PickedFileName.mid(BaseFolderLength);
  if (Edit9) Edit9->setText(section);
  if (!PickedFileName.isEmpty()) {
    UndoBackup::take();
    Button9Click();
  }
  if (!Playback::mediaExists(project.ReadString(section, "picture2", QString()))) writeDefault();
}

// "主窗体设置": the window settings dialog on its page of the main window (the
// third visible tab), its group "主窗体设置：" shown and its page in front, with
// "浏览窗体" shown. Writes nothing.
void TForm3::N60Click() {
  if (Form6) Form6->Button1Click();
  if (!Form5) return;
  auto* pages = Form5->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  if (pages) {
    int visible = -1;
    for (int i = 0; i < pages->count(); ++i)
      if (pages->isTabVisible(i) && ++visible == 2) {
        pages->setCurrentIndex(i);
        break;
      }
  }
  if (auto* group = Form5->findChild<QGroupBox*>(QStringLiteral("GroupBox4"))) {
    group->show();
    for (QWidget* w = group; pages && w; w = w->parentWidget())
      if (pages->indexOf(w) >= 0) {
        pages->setCurrentWidget(w);
        break;
      }
  }
  if (auto* browse = Form5->findChild<QWidget*>(QStringLiteral("Button10"))) browse->show();
}
