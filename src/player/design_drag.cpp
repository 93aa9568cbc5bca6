/*
 * Moves a control with the mouse in design mode and writes its position to the project. Calls go
 * press(), move(), release(): the first stores the grab point in shared variables, the second
 * shifts the control by the distance from it, the last stores top and left. Moving depends on the
 * designer window, storing on the palette.
 */
#include "player/design_drag.h"

#include <limits>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "editing/editing_state.h"
#include "platform/control.h"
#include "platform/error.h"
#include "player/project_ini.h"

bool DesignDrag::designing() { return Form6 && Form6->isVisible(); }
bool DesignDrag::paletteShown() { return Form7 && Form7->isVisible(); }

void DesignDrag::press(int x, int y) {
  DragStartX = x;
  DragStartY = y;
}

bool DesignDrag::move(Control* control, const QString& section, bool moveTicked, bool leftDown,
                      int x, int y) {
  if (!designing() || !control) return false;
  if (moveTicked && leftDown) {
    control->setLeft(control->left() + x - DragStartX);
    control->setTop(control->top() + y - DragStartY);
  }
  CurrentControlSection = section;
  return true;
}

bool DesignDrag::movedFromStored(const Control* control, const QString& section) {
  if (!control) return false;
  const IniFile& project = projectIni();
  // A default no control would plausibly stand at; with 0 instead, a control at 0,0 without stored
  // keys would count as unmoved.
  constexpr int kMissing = std::numeric_limits<int>::min();
  return project.ReadInteger(section, "top", kMissing) != control->top() ||
         project.ReadInteger(section, "left", kMissing) != control->left();
}

void DesignDrag::release(Control* control, const QString& section, bool takeBackup) {
  if (!paletteShown() || !control) return;
  // Must precede the writes below, so that the backup is taken while the project still has the old
  // position.
  if (takeBackup) UndoBackup::take();
  IniFile& project = writableProject();
  project.WriteInteger(section, "top", control->top());
  project.WriteInteger(section, "left", control->left());
}
