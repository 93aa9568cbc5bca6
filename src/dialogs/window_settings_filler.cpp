// TForm6.Button1Click "窗体适应": fills the window settings dialog TForm5 from
// the window sections of the project file and shows it. The dialog and its
// filler come with the window settings work; until then the button does
// nothing.
#include "designer/designer_window.h"

void TForm6::Button1Click() {}
