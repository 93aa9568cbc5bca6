#pragma once
// The designer's preferences in the per-user settings key (UserPrefs):
// `focus` and `hint` (the check marks of "控件焦点提示" and "显示控件注释"),
// `color` and `color2` (the focus outline and background colours) and
// `form6.top`/`form6.left` (the designer's place). A key that cannot be opened
// stores nothing and restores nothing; a value of the wrong type counts as
// missing.
#include <QString>
#include <optional>

class QAction;

namespace DesignerPrefs {

// Sets the two check marks from `focus` and `hint`; a missing value checks
// its item. Nothing changes when the key cannot be opened.
void restoreChecks(QAction* focusItem, QAction* hintItem);

// Stores the designer's place: `form6.top` (-63 for the docked top -5) and
// `form6.left`. A failed write is reported and the rest goes on.
void storePosition(int top, int left);

void store(const QString& name, bool value);
void storeInteger(const QString& name, int value);

// A boolean value, or nothing when it is missing or not an integer.
std::optional<bool> readBool(const QString& name);

// Runs the colour picker from a colour integer; the chosen colour as a colour
// integer (0x00BBGGRR), nothing when cancelled.
std::optional<int> pickColour(int start);

}  // namespace DesignerPrefs
