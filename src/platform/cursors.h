#pragma once
// Mouse cursors by the album's cursor numbers: 0 the default arrow, -21 the
// hand, -22 the four-way move; the other standard numbers map to the nearest
// Qt shape, an unknown number to the arrow.
#include <QCursor>

namespace Cursors {
constexpr int crDefault = 0;
constexpr int crNone = -1;
constexpr int crArrow = -2;
constexpr int crCross = -3;
constexpr int crIBeam = -4;
constexpr int crSize = -5;
constexpr int crSizeNESW = -6;
constexpr int crSizeNS = -7;
constexpr int crSizeNWSE = -8;
constexpr int crSizeWE = -9;
constexpr int crUpArrow = -10;
constexpr int crHourGlass = -11;
constexpr int crDrag = -12;
constexpr int crNoDrop = -13;
constexpr int crHSplit = -14;
constexpr int crVSplit = -15;
constexpr int crMultiDrag = -16;
constexpr int crSQLWait = -17;
constexpr int crNo = -18;
constexpr int crAppStart = -19;
constexpr int crHelp = -20;
constexpr int crHandPoint = -21;
constexpr int crSizeAll = -22;

Qt::CursorShape shapeFor(int number);
QCursor toQCursor(int number);
}  // namespace Cursors
