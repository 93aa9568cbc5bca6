/*
 * Restores the other windows when a dialog closes: run finds the row whose name equals the
 * dialog's objectName and carries out its steps in order on the global windows. A step reaches its
 * window through a function, so the pointer is read at the close and a window that does not exist
 * is skipped. parkDesignerBar serves both run and returnDesigner, which does a fixed restore
 * without the table.
 */
#include "dialogs/dialog_close.h"

#include <QString>
#include <vector>

#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"
#include "dialogs/window_settings_window.h"
#include "media/picture_manager_window.h"

namespace DialogClose {

namespace {

enum class Op {
  ParkBar,
  Enable,             // enable the window
  ShowDesigner,
  PaletteIfMainShown, // show the palette while the main window is visible
  StopIfShown,        // when the window is visible: enable it and end the row
};

using WindowOf = QWidget* (*)();
// The default for steps that need no window, so run can call step.window() without testing it
// first.
QWidget* none() { return nullptr; }
QWidget* form3() { return Form3; }
QWidget* form5() { return Form5; }
QWidget* form14() { return Form14; }
QWidget* form15() { return Form15; }
QWidget* form29() { return Form29; }
QWidget* form42() { return Form42; }

struct Step {
  Op op;
  WindowOf window = none;
};

// The background-music dialog's close, shared by the dialogs opened the same way.
#define AS_TFORM18                                                                        \
  {Op::ParkBar}, {Op::Enable, form3}, {Op::Enable, form29}, {Op::PaletteIfMainShown},    \
      {Op::ShowDesigner}, {Op::Enable, form14}, {Op::Enable, form15}

struct Row {
  const char* dialog;
  std::vector<Step> steps;
};

// The vectors are filled at program start, when the windows need not exist yet. The rows therefore
// hold functions and not the Form pointers, whose value would be frozen at that moment.
const Row kRows[] = {
    {"Form10",
     {{Op::ParkBar}, {Op::Enable, form3}, {Op::PaletteIfMainShown}, {Op::ShowDesigner},
      {Op::Enable, form14}, {Op::Enable, form15}, {Op::Enable, form29}}},
    {"Form12",
     {{Op::StopIfShown, form42}, {Op::ParkBar}, {Op::Enable, form3}, {Op::Enable, form14},
      {Op::Enable, form15}, {Op::Enable, form29}, {Op::ShowDesigner}, {Op::PaletteIfMainShown}}},
    {"Form19", {AS_TFORM18}},
    {"Form24", {AS_TFORM18}},
    {"Form26", {{Op::Enable, form5}, AS_TFORM18}},
};

#undef AS_TFORM18

}  // namespace

void parkDesignerBar() {
  if (Form6 && Form6->Top() == TForm6::kDockedShown) Form6->SetTop(TForm6::kParked);
}

void returnDesigner() {
  parkDesignerBar();
  for (QWidget* w : {form3(), form14(), form15(), form29()})
    if (w) w->setEnabled(true);
  if (Form6) Form6->Show();
  if (Form7 && Form3 && Form3->isVisible()) Form7->Show();
}

void run(const Form* dialog) {
  if (!dialog) return;
  for (const Row& row : kRows) {
    if (dialog->objectName() != QLatin1String(row.dialog)) continue;
    for (const Step& step : row.steps) {
      QWidget* w = step.window();
      switch (step.op) {
        case Op::ParkBar: parkDesignerBar(); break;
        case Op::Enable:
          if (w) w->setEnabled(true);
          break;
        case Op::ShowDesigner:
          if (Form6) Form6->Show();
          break;
        case Op::PaletteIfMainShown:
          if (Form7 && Form3 && Form3->isVisible()) Form7->Show();
          break;
        case Op::StopIfShown:
          // With Form42 visible, closing Form12 enables Form42 alone: the return drops the rest of
          // the row, so this step has to come before the ones it may cancel.
          if (w && w->isVisible()) {
            w->setEnabled(true);
            return;
          }
          break;
      }
    }
    return;
  }
}

}  // namespace DialogClose
