#pragma once
// Colours as the album stores them: the Windows colour integer. A value of 0 or
// more is 0x00BBGGRR (15780518 = 0xF0CAA6 is red 166, green 202, blue 240); a
// negative value (0x80000000 | index, read as a signed int) is a system colour,
// taken here from the application's palette.
#include <QColor>
#include <QPalette>

namespace Colours {
// System colours (the index in the low byte).
constexpr int clScrollBar = int(0x80000000u);
constexpr int clBackground = int(0x80000001u);
constexpr int clActiveCaption = int(0x80000002u);
constexpr int clInactiveCaption = int(0x80000003u);
constexpr int clMenu = int(0x80000004u);
constexpr int clWindow = int(0x80000005u);
constexpr int clWindowFrame = int(0x80000006u);
constexpr int clMenuText = int(0x80000007u);
constexpr int clWindowText = int(0x80000008u);
constexpr int clCaptionText = int(0x80000009u);
constexpr int clActiveBorder = int(0x8000000Au);
constexpr int clInactiveBorder = int(0x8000000Bu);
constexpr int clAppWorkSpace = int(0x8000000Cu);
constexpr int clHighlight = int(0x8000000Du);
constexpr int clHighlightText = int(0x8000000Eu);
constexpr int clBtnFace = int(0x8000000Fu);
constexpr int clBtnShadow = int(0x80000010u);
constexpr int clGrayText = int(0x80000011u);
constexpr int clBtnText = int(0x80000012u);
constexpr int clInactiveCaptionText = int(0x80000013u);
constexpr int clBtnHighlight = int(0x80000014u);
constexpr int cl3DDkShadow = int(0x80000015u);
constexpr int cl3DLight = int(0x80000016u);
constexpr int clInfoText = int(0x80000017u);
constexpr int clInfoBk = int(0x80000018u);

// Direct colours.
constexpr int clBlack = 0x000000;
constexpr int clMaroon = 0x000080;
constexpr int clGreen = 0x008000;
constexpr int clOlive = 0x008080;
constexpr int clNavy = 0x800000;
constexpr int clPurple = 0x800080;
constexpr int clTeal = 0x808000;
constexpr int clGray = 0x808080;
constexpr int clSilver = 0xC0C0C0;
constexpr int clRed = 0x0000FF;
constexpr int clLime = 0x00FF00;
constexpr int clYellow = 0x00FFFF;
constexpr int clBlue = 0xFF0000;
constexpr int clFuchsia = 0xFF00FF;
constexpr int clAqua = 0xFFFF00;
constexpr int clWhite = 0xFFFFFF;
constexpr int clSkyBlue = 0xF0CAA6;  // 15780518
constexpr int clNone = 0x1FFFFFFF;

// The colour a value stands for. A negative value is a system colour (an
// unknown index gives black); for 0 or more the low three bytes are BGR.
QColor toQColor(int value);
// The 0x00BBGGRR integer of a colour (alpha dropped).
int fromQColor(const QColor& colour);
// A control's colour for a palette role, in its enabled states only: a
// disabled control keeps the style's disabled look (greyed field and text).
void setEnabledColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour);
}  // namespace Colours
