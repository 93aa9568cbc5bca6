/*
 * Works out window positions in doubles and rounds once at the end, so that the half pixel of an
 * odd size survives until RoundHalfEven decides it. A null window is left alone.
 */
#include "project/placement.h"

#include <algorithm>
#include <cmath>

#include "app/decoration_window.h"
#include "platform/form.h"
#include "player/main_window.h"
#include "project/project_state.h"

int RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double diff = value - floor;
  double r;
  // An exact half goes to whichever neighbour is even: 361.5 has floor 361, which is odd, and
  // gives 362; -2.5 has floor -3 and gives -2.
  if (diff > 0.5)
    r = floor + 1;
  else if (diff < 0.5)
    r = floor;
  else
    r = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
  // The clamp keeps the cast to int within range for huge values.
  return int(std::clamp(r, -2147483648.0, 2147483647.0));
}

QPoint CentredOnScreen(int width, int height, int raise) {
  return QPoint(RoundHalfEven(ScreenWidth / 2.0 - width / 2.0),
                RoundHalfEven(ScreenHeight / 2.0 - height / 2.0 - raise));
}

void CentreOnScreen(Form* w, int width, int height) {
  if (!w) return;
  const QPoint p = CentredOnScreen(width, height);
  w->SetLeft(p.x());
  w->SetTop(p.y());
}

void CentreOnScreen(Form* w, int raise) {
  if (!w) return;
  const QPoint p = CentredOnScreen(w->Width(), w->Height(), raise);
  w->SetLeft(p.x());
  w->SetTop(p.y());
}

void CentreOverMainWindow(Form* w) {
  if (!w || !Form3) return;
  w->SetLeft(RoundHalfEven(Form3->Left() + Form3->Width() / 2.0 - w->Width() / 2.0));
  w->SetTop(RoundHalfEven(Form3->Top() + Form3->Height() / 2.0 - w->Height() / 2.0));
}

QSize ScreenSizeFromLabels() {
  const auto integer = [](const Label* label, int current) {
    if (!label) return current;
    bool ok = false;
    const int v = label->caption().trimmed().toInt(&ok);
    // Each label falls back by itself, so one unreadable caption does not discard the other.
    return ok ? v : current;
  };
  if (!Form2) return QSize(ScreenWidth, ScreenHeight);
  return QSize(integer(Form2->Label1, ScreenWidth), integer(Form2->Label2, ScreenHeight));
}
