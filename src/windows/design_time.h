#pragma once
// What the album's secondary windows use of the designer window TForm6 and the
// controls palette TForm7 at design time: whether they show, their slide-away
// timers and tool bars, the pending control of the about and system settings
// windows (TForm6.Label2), the edited-window marker (TForm6.Label1) and the
// focus-outline switch (TForm6.N16).
#include <QString>

class QWidget;

namespace DesignTime {

bool designerShown();  // TForm6 visible
bool paletteShown();   // TForm7 visible

// The palette slides out (its Timer1 stops, its Timer2 starts) when it shows.
void slidePaletteAway();
// The designer bar slides up when it shows with its top above 20.
void slideDesignerAway();
// The designer's tool bars ToolBar3 and ToolBar2 close.
void hideDesignerToolBars();

// TForm6.Label2: the control waiting to be placed on the about or system
// settings window.
QString pendingDialogControl();
void setPendingDialogControl(const QString& section);

// TForm6.Label1: the window being edited ("2" main, "3" end, "4" system
// settings, "5" about).
QString editedWindow();

// A dialog's close: enables the window being edited again ("2": the main and
// rim windows, and shows the palette; "4": the system settings window; "5":
// the about window).
void enableEditedWindow();

// TForm6.N16 "控件焦点提示" is ticked.
bool outlineSwitch();

// TForm6 back in view: a designer standing at its shown top (-5) is moved to its
// tucked-away top (-63) first, so it slides in again; then shown.
void restoreDesigner();
void showDesigner();
void hideDesigner();
void showPalette();
void hidePalette();

}  // namespace DesignTime
