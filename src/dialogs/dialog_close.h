#pragma once
// What a settings dialog's close does, whatever closed it: one table of rows,
// one per dialog, each a list of steps in order (park the designer bar, enable
// album windows, show the designer, show the palette by its rule). Every
// dialog's FormClose runs its row.
class Form;

namespace DialogClose {

// Runs the row of the dialog (by its component name, "Form10"); a dialog
// without a row does nothing.
void run(const Form* dialog);

// The designer bar parking: a designer at the docked top -5 moves to -63;
// any other top stays.
void parkDesignerBar();

// The designer's return after a window it stepped aside for (the viewer
// settings, the format converter): the bar parked, TForm3, TForm14, TForm15
// and TForm29 enabled, the designer shown and, while the main window is
// visible, the palette.
void returnDesigner();

}  // namespace DialogClose
