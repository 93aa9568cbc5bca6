#pragma once
// The 30 main-control clicks (main buttons SpeedButton1..10, main pictures
// Image8..17, main titles Label1..10) as one routine over the families table:
// the click selects link file n of its kind on page 1, sets the play state and
// the markers, plays the control's click sound, shows and refreshes the sub
// controls, shows the page number and closes the about and settings windows
// when the project asks for it. The [form10] associations let a click select
// the same-numbered link files of the other kinds as well.
#include "links/link_file.h"

class TForm3;

namespace MainControlSelection {

// Click of main control n (1..10) of a form; any other n does nothing.
void click(TForm3& form, LinkKind kind, int n);

// The start-up press (TForm3.Button11Click): [form25] down 1..10 presses main
// button n, 11..20 main picture n-10, 21..30 main title n-20, anything else
// nothing; then the caption of TForm3.Button11 is emptied.
void startupPress(TForm3& form);

}  // namespace MainControlSelection
