/*
 * Turns Timer1 off; TestWindows::addOne calls it right after making a TForm1.
 */
#include "support/test_windows.h"

#include "app/start_window.h"
#include "platform/timer.h"

void stopStartTime(TForm1* form) { form->Timer1->setEnabled(false); }
