// The hover reset timers of the main window: Timer4 checks the cursor and,
// when it is outside the window, calls the hover-look restorer (Button2); then
// Timer5 re-arms Timer4. Both tick every 10 ms for the whole run.
#include <QCursor>

#include "platform/controls.h"
#include "platform/timer.h"
#include "player/main_window.h"

namespace {
// The restorer: the OnClick of the hidden routine button Button2.
void restoreLooks(TForm3& form) {
  if (form.Button2) Q_EMIT form.Button2->clicked();
}
}  // namespace

void TForm3::Timer4Timer() {
  // The bounds are inclusive: a cursor on Left + Width or Top + Height is inside.
  const QPoint cursor = QCursor::pos();
  if (cursor.x() < Left() || cursor.x() > Left() + Width()) restoreLooks(*this);
  const QPoint again = QCursor::pos();
  if (again.y() < Top() || again.y() > Top() + Height()) restoreLooks(*this);
  if (Timer4) Timer4->setEnabled(false);
  if (Timer5) Timer5->setEnabled(true);
}

void TForm3::Timer5Timer() {
  if (Timer5) Timer5->setEnabled(false);
  if (Timer4) Timer4->setEnabled(true);
}
