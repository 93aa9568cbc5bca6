// The tooltip switch "注释" (TForm3.Button10Click): the hints of the editable
// windows' controls follow the designer's "显示控件注释" (TForm6.N144).
// The main window's controls, the designer's tool buttons and the palette's
// eight items.
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "player/main_window.h"

void TForm3::Button10Click() {
  const bool on = Form6 && Form6->N144->isChecked();
  QList<Control*> controls;
  for (int n = 1; n <= 48; ++n) controls << speedButton(n);
  for (int n = 1; n <= 61; ++n) controls << image(n);
  controls << Image63;
  for (int n = 1; n <= 49; ++n) controls << label(n);
  for (int n = 2; n <= 6; ++n) controls << shape(n);
  if (Form6)
    for (int n = 1; n <= 33; ++n) controls << Form6->speedButton(n);
  if (Form7)
    for (const TForm7::Item& item : Form7->items()) controls << item.control;
  for (Control* c : controls)
    if (c) c->setShowHint(on);
}
