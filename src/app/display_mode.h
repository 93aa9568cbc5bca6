#pragma once
// The screen-resolution switch and the system version text of the start window.
#include <QString>

// Switches the screen to width x height without storing it; true when switched.
// Callers ignore the result.
bool DisplayModeSwitch(int width, int height);

// The system's version text, stored by the start in TForm1.Edit3; empty when
// the system does not tell it.
QString ReadWindowsVersion();
