// The tooltip switch "注释" (TForm3.Button10Click): the hints of the editable
// windows' and the designer's controls follow the designer's "显示控件注释"
// (TForm6.N144), all together, through one table of windows and names.
#include "editing/hint_switch.h"

#include <QRegularExpression>
#include <QWidget>

#include "builder/output_window.h"
#include "designer/designer_window.h"
#include "designer/new_album_window.h"
#include "designer/palette_window.h"
#include "dialogs/association_window.h"
#include "dialogs/attachment_window.h"
#include "dialogs/batch_settings_window.h"
#include "dialogs/browser_settings_window.h"
#include "dialogs/full_screen_window.h"
#include "dialogs/music_window.h"
#include "dialogs/other_settings_window.h"
#include "dialogs/page_list_window.h"
#include "dialogs/property_window.h"
#include "dialogs/shared_text_window.h"
#include "dialogs/skins_window.h"
#include "dialogs/stretch_window.h"
#include "dialogs/window_settings_window.h"
#include "links/converter_window.h"
#include "links/link_editor_window.h"
#include "links/page_filler_window.h"
#include "links/wizard_window.h"
#include "media/viewer_settings_window.h"
#include "platform/hints.h"
#include "player/main_window.h"
#include "windows/about_window.h"
#include "windows/frame_window.h"
#include "windows/rim_settings_window.h"
#include "windows/settings_window.h"

namespace HintSwitch {

namespace {

// "Edit1-5 ComboBox1" -> Edit1, Edit2, .., Edit5, ComboBox1.
QStringList expand(const char* list) {
  // Letters and underscores, then two numbers joined by a dash. "CheckBox3-12" splits into
  // CheckBox, 3 and 12; "XP_CheckBox1" has no dash, so it does not match and is kept whole.
  static const QRegularExpression range(QStringLiteral("^([A-Za-z_]+?)(\\d+)-(\\d+)$"));
  QStringList names;
  for (const QString& token : QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = range.match(token);
    if (!m.hasMatch()) {
      names << token;
      continue;
    }
    // Both ends are included, so "CheckBox3-12" gives ten names. A range whose first number is the
    // larger gives none.
    for (int n = m.captured(2).toInt(); n <= m.captured(3).toInt(); ++n) names << m.captured(1) + QString::number(n);
  }
  return names;
}

// Makes one table row from a window number: 5 becomes the name "TForm5" and a function that reads
// the global Form5. The pointer is read at each call and not when the table is built, so a window
// made later is still found. The cast to QWidget needs the full class, hence the header of each
// listed window above.
#define WINDOW(N, list) \
  Window { QStringLiteral("TForm" #N), expand(list), [] { return static_cast<QWidget*>(Form##N); } }

// Numbers left out of a list are controls the switch does not touch: "Image1-61 Image63" passes
// over Image62. Names are matched as text at run time, so a misspelt one brings no compile error.
std::vector<Window> makeTable() {
  return {
      WINDOW(3, "SpeedButton1-48 Image1-61 Image63 Label1-49 Shape2-6"),
      WINDOW(4, "Edit1-5 ComboBox1 Shape1"),
      WINDOW(5,
             "CheckBox1 CheckBox3-12 CheckBox14-19 RadioGroup2 RadioGroup4 RadioGroup6 RadioGroup10 "
             "RadioGroup12 RadioGroup14 Edit1 Edit3-17 Edit23-30 Edit32-36 Edit38-41 Shape1 Shape3 Shape5-7 "
             "Button1 Button3 Button4 Button6-10 RadioButton1 RadioButton3-6 RadioButton9-11"),
      WINDOW(6, "SpeedButton1-33"),
      WINDOW(7, "SpeedButton1 SpeedButton2 Image1-3 Image5 Label2 Label3"),
      WINDOW(8, "SpeedButton1-14 Edit1-60 Button1-20 Button23-42 Button55-74"),
      WINDOW(9, "Edit1-5 CheckBox1 Shape1 Shape2 ComboBox1-4"),
      WINDOW(10, "CheckBox1-6 ComboBox1"),
      WINDOW(11, "Edit1-6 SpeedButton1-6"),
      WINDOW(14, "Label38 Label39 SpeedButton1"),
      WINDOW(15, "SpeedButton1 SpeedButton37-41"),
      WINDOW(16, "Edit1-4 Button1 Shape1 ComboBox1-3"),
      WINDOW(18, "Button1-4 CheckBox1 ListBox1"),
      WINDOW(19, "OleContainer1 Button1 RadioButton1-3"),
      WINDOW(20, "CheckBox1-4 Edit1 Edit2 ComboBox1 ComboBox2"),
      WINDOW(21, "Panel1 Button1-3 ListBox1 Edit2"),
      WINDOW(23, "Edit1-8 Shape1-3"),
      WINDOW(24, "Edit1 Edit2 Edit5-8 ComboBox1-6 ComboBox8 CheckBox1 SpeedButton1 SpeedButton3 SpeedButton4"),
      WINDOW(25, "CheckBox1-8 ComboBox1 ScrollBar1"),
      WINDOW(26, "ComboBox1 CheckBox1"),
      WINDOW(28, "ShellTreeView1 ComboBox1 CheckBox1"),
      WINDOW(30, "Edit1-9 SpeedButton1-5 Button1 Button2 CheckBox1 ComboBox1"),
      WINDOW(31, "ComboBox1 Button1 Button2"),
      WINDOW(32, "ComboBox1 SpeedButton1 SpeedButton2 Edit1 Edit2"),
      WINDOW(34, "CheckBox1 Edit1"),
      WINDOW(36, "RadioButton1 RadioButton2 CheckBox1"),
      WINDOW(37, "XP_CheckBox1 XP_Button1"),
  };
}

#undef WINDOW

// Calls f with the table row, the name and the widget for each listed control that can be found.
// Windows not yet made and names without a widget are passed over silently, so a control created
// later keeps its own flag until the next run.
template <typename F>
void forEachControl(F&& f) {
  for (const Window& w : table()) {
    QWidget* window = w.window();
    if (!window) continue;
    for (const QString& name : w.controls) {
      // Searches all levels below the window, so controls inside panels or group boxes are found
      // too.
      QWidget* control = window->findChild<QWidget*>(name);
      if (control) f(w, name, control);
    }
  }
}

}  // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
const std::vector<Window>& table() {
  static const std::vector<Window> t = makeTable();
  return t;
}

void setAll(bool on) {
  forEachControl([on](const Window&, const QString&, QWidget* control) { Hints::setShow(control, on); });
}

// Writes the flag of each control found, whatever it was before. Run after setAll, it would undo
// the switch.
void applyDefinitionFlags() {
  forEachControl([](const Window& w, const QString& name, QWidget* control) {
    Hints::setShow(control, w.name == QLatin1String("TForm25") && name == QLatin1String("ScrollBar1"));
  });
}

}  // namespace HintSwitch

// Reads the tick as it stands and does not flip it, so the menu item has to be changed before this
// runs. A missing designer window or item counts as off.
void TForm3::Button10Click() { HintSwitch::setAll(Form6 && Form6->N144 && Form6->N144->isChecked()); }
