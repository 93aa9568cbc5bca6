#pragma once
// The editing state shared by the main window's design-time mouse handlers and
// popup commands.
#include <QString>

// Press position of the control being dragged (client coordinates of that control).
extern int DragStartX;
extern int DragStartY;
// Project section of the control last hovered in design mode; popup commands
// and the designer's delete act on it.
extern QString CurrentControlSection;
