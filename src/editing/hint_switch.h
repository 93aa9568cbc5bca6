#pragma once
// The controls whose hints the designer's "显示控件注释" switches
// (TForm3.Button10Click): 573 controls in 27 windows, each named by its
// window and component name. The main window's shared text box
// (TForm3.Memo1) and the window settings dialog's PageControl1 and Shape2
// keep their own hint flags.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace HintSwitch {

struct Window {
  QString name;         // "TForm5"
  QStringList controls;  // component names
  QWidget* (*window)();  // the window, nullptr while it is not made
};

const std::vector<Window>& table();

// Sets the hint flag of every listed control that exists.
void setAll(bool on);

// The flags as the windows are defined: off, but on for TForm25.ScrollBar1.
// Run once all windows are made.
void applyDefinitionFlags();

}  // namespace HintSwitch
