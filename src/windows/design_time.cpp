/*
 * Gives the album windows access to the designer, the palette and the window being edited, without
 * their checking whether those windows exist. Two label captions on the designer serve as shared
 * state: one names the control waiting to be placed, the other the window being edited. Queries
 * answer false or an empty string when the designer is missing, and commands then do nothing.
 */
#include "windows/design_time.h"

#include <QAction>

#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/dialog_frame.h"
#include "platform/label.h"
#include "platform/timer.h"
#include "platform/tool_bar.h"
#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace DesignTime {

bool designerShown() { return Form6 && Form6->isVisible(); }
bool paletteShown() { return Form7 && Form7->isVisible(); }

void slidePaletteAway() {
  if (!paletteShown()) return;
  // Timer1 stops before Timer2 starts, so the two do not run side by side. The mouse handlers call
  // this on every move, so repeated calls must be harmless.
  if (Form7->Timer1) Form7->Timer1->setEnabled(false);
  if (Form7->Timer2) Form7->Timer2->setEnabled(true);
}

void slideDesignerAway() {
  // An undocked designer stays where it is.
  if (!designerShown() || !Form6->docked()) return;
  if (Form6->Timer1) Form6->Timer1->setEnabled(false);
  if (Form6->Timer2) Form6->Timer2->setEnabled(true);
}

void hideDesignerToolBars() {
  if (!Form6) return;
  if (Form6->ToolBar3) Form6->ToolBar3->hide();
  if (Form6->ToolBar2) Form6->ToolBar2->hide();
}

QString pendingDialogControl() { return Form6 && Form6->Label2 ? Form6->Label2->caption() : QString(); }

void setPendingDialogControl(const QString& section) {
  if (Form6 && Form6->Label2) Form6->Label2->setCaption(section);
}

QString editedWindow() { return Form6 && Form6->Label1 ? Form6->Label1->caption() : QString(); }

// Compares the marker as text; a value other than "2", "4" or "5" enables nothing.
void enableEditedWindow() {
  const QString edited = editedWindow();
  if (edited == QLatin1String("2")) {
    if (Form3) Form3->setEnabled(true);
    if (Form29) Form29->setEnabled(true);
    showPalette();
  } else if (edited == QLatin1String("4")) {
    if (Form15) Form15->setEnabled(true);
  } else if (edited == QLatin1String("5")) {
    if (Form14) Form14->setEnabled(true);
  }
}

bool outlineSwitch() { return Form6 && Form6->N16 && Form6->N16->isChecked(); }

void restoreDesigner() {
  DialogFrame::parkDesignerBar();
  showDesigner();
}

void showDesigner() {
  if (Form6) Form6->Show();
}

void hideDesigner() {
  if (Form6) Form6->Hide();
}

void showPalette() {
  if (Form7) Form7->Show();
}

void hidePalette() {
  if (Form7) Form7->Hide();
}

}  // namespace DesignTime
