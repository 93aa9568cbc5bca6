#pragma once
// The one lyrics clock of the lyrics maker and the lyrics bar: both tick it
// once a second and compare or stamp its clock text "[MM:SS]" (each number
// with a "0" in front when it has one digit).
#include <QString>

extern int LyricsClockSeconds;
extern int LyricsClockMinutes;
// The maker's memo line that "添加时间" stamps next.
extern int MakerLineIndex;

namespace LyricsClock {
// Seconds + 1; at 60 the seconds start again at 0 and the minutes go on.
void tick();
// Seconds and minutes 0, MakerLineIndex 0 (the start of a take or a test).
void reset();
// The clock text now.
QString text();
// The clock text of a moment.
QString textOf(int minutes, int seconds);
}  // namespace LyricsClock
