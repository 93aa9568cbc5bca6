/*
 * Counts minutes and seconds in globals that callers may also set directly, as the lyrics bar
 * does, and renders them as text.
 */
#include "media/lyrics_clock.h"

int LyricsClockSeconds = 0;
int LyricsClockMinutes = 0;
int MakerLineIndex = 0;

namespace LyricsClock {

void tick() {
  if (++LyricsClockSeconds >= 60) {
    LyricsClockSeconds = 0;
    ++LyricsClockMinutes;
  }
}

void reset() {
  MakerLineIndex = 0;
  LyricsClockSeconds = 0;
  LyricsClockMinutes = 0;
}

QString text() { return textOf(LyricsClockMinutes, LyricsClockSeconds); }

QString textOf(int minutes, int seconds) {
  // 5 gives "05"; 75 and -1 keep their own digits.
  const auto two = [](int n) { return n >= 0 && n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n); };
  return QLatin1Char('[') + two(minutes) + QLatin1Char(':') + two(seconds) + QLatin1Char(']');
}

}  // namespace LyricsClock
