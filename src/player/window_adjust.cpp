/*
 * Switches the windows between their normal and a stretched layout. A click advances
 * WindowAdjustState and calls Button6Click, which runs apply: state 1 stretches, state 2 takes the
 * stretch back. The record in last links the two, so the take-back does not depend on settings
 * edited in between. Code that lays the windows out anew must call relaidOut, or an old record
 * would be subtracted from sizes it does not belong to.
 */
#include "player/window_adjust.h"

#include <QCheckBox>
#include <QComboBox>
#include <algorithm>
#include <cmath>

#include "album_files/ini_file.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/pending_control.h"
#include "dialogs/stretch_window.h"
#include "editing/control_sections.h"
#include "editing/focus_outline.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "player/prompt_sound.h"
#include "project/value_limits.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

// 0 until the first click, then 1 for stretched and 2 for taken back. Clicks alternate between 1
// and 2, and nothing below sets it back to 0.
int WindowAdjustState = 0;

namespace WindowAdjust {

namespace {

const char* const kAdjustSections[] = {"formbutton", "formpic", "formlabel"};
// Stretching shows the placed controls of this group, and taking back shows those of the group
// above.
const char* const kCompanionSections[] = {"seebutton", "seepic", "seelabel"};

// The two directions of a stretch: the [form20] keys and the window sides.
struct Direction {
  const char* on;      // right / down
  const char* extent;  // pixels
  const char* appear;  // decoration shown while stretched
  const char* move;    // keep the window centred
  bool horizontal;
};
const Direction kDirections[] = {{"right", "extent", "appear", "move", true},
                                 {"down", "extent2", "appear2", "move2", false}};

// What the last stretch did in one direction, so that the take-back undoes
// exactly that.
struct Stretched {
  int shift = 0;   // taken from the Left (Top) of each window
  int grown = 0;   // added to the main window's width (height)
  int appear = 0;  // the decoration shown
};
struct Stretch {
  bool active = false;
  Stretched way[2];
};
Stretch last;

Control* controlOf(TForm3& form, const QString& section) {
  const ControlSections::Row* row = ControlSections::bySection(section);
  return row ? ControlSections::control(form, *row) : nullptr;
}

void advance() { WindowAdjustState = WindowAdjustState == 1 ? 2 : 1; }

// The windows a stretch moves, in this order.
QList<Form*> windows(TForm3& form) {
  // The main window is always in the list; the others join only if they exist.
  QList<Form*> list{&form};
  for (Form* w : {static_cast<Form*>(Form14), static_cast<Form*>(Form15), static_cast<Form*>(Form29)})
    if (w) list << w;
  return list;
}

// Decoration 1..5: Image3..Image7; 6..10: Shape2..Shape6; anything else none.
void showDecoration(TForm3& form, int n, bool on) {
  QWidget* d = n >= 1 && n <= 5 ? static_cast<QWidget*>(form.image(n + 2))
               : n >= 6 && n <= 10 ? static_cast<QWidget*>(form.shape(n - 4))
                                   : nullptr;
  // Number 0 finds no widget, so the take-back can pass on an unset decoration without a test.
  if (d) d->setVisible(on);
}

void showPlaced(TForm3& form, const char* const (&sections)[3]) {
  const IniFile& ini = projectIni();
  for (const char* s : sections)
    if (ini.ReadString(s, "visible", "false") == QLatin1String("true"))
      if (Control* c = controlOf(form, QString::fromLatin1(s))) c->show();
}

void shiftWindows(TForm3& form, bool horizontal, int by) {
  if (!by) return;
  for (Form* w : windows(form)) {
    if (horizontal) w->SetLeft(w->Left() + by);
    else w->SetTop(w->Top() + by);
  }
}

int sizeOf(const TForm3& form, bool horizontal) { return horizontal ? form.Width() : form.Height(); }
void resize(TForm3& form, bool horizontal, int size) {
  if (horizontal) form.SetWidth(size);
  else form.SetHeight(size);
}

void stretch(TForm3& form) {
  showPlaced(form, kCompanionSections);
  const IniFile& ini = projectIni();
  Stretch s;
  s.active = true;
  for (int i = 0; i < 2; ++i) {
    const Direction& d = kDirections[i];
    // A direction that is off keeps its zeros in the record, so the take-back changes nothing for
    // it.
    if (!ini.ReadBool("form20", d.on, false)) continue;
    Stretched& done = s.way[i];
    const int extent = ValueLimits::coord(ini.ReadInteger("form20", d.extent, 0));
    done.appear = ini.ReadInteger("form20", d.appear, 0);
    showDecoration(form, done.appear, true);
    // Half the stretch, halves to the even neighbour (5 gives 2, 7 gives 4).
    if (ini.ReadBool("form20", d.move, true)) done.shift = int(std::lrint(extent / 2.0));
    // Moving back by half the extent keeps the main window's middle in place: Left 100, width 400
    // and extent 50 give Left 75 and width 450, with the middle at 300 both times.
    shiftWindows(form, d.horizontal, -done.shift);
    // The window never gets narrower or lower than 1 pixel.
    const int before = sizeOf(form, d.horizontal);
    resize(form, d.horizontal, std::max(1, d.horizontal ? ValueLimits::windowWidth(before + extent) : ValueLimits::windowHeight(before + extent)));
    // Measured after the resize, not copied from extent, because the limits can cut the growth. If
    // 800 plus 100 were held at 850, the record would say 50 and the take-back would remove 50.
    done.grown = sizeOf(form, d.horizontal) - before;
  }
  last = s;
}

void takeBack(TForm3& form) {
  showPlaced(form, kAdjustSections);
  if (!last.active) return;  // nothing was stretched since the windows were laid out
  const Stretch s = last;
  // Cleared before the undoing starts, so a second take-back finds nothing active and cannot
  // shrink the windows twice.
  last = Stretch();
  for (int i = 0; i < 2; ++i) {
    const Stretched& done = s.way[i];
    const bool horizontal = kDirections[i].horizontal;
    shiftWindows(form, horizontal, done.shift);
    showDecoration(form, done.appear, false);
    // Subtracts from the present size instead of restoring a remembered one, so a size change made
    // in between is kept.
    if (done.grown) resize(form, horizontal, sizeOf(form, horizontal) - done.grown);
  }
}

}  // namespace

void adjustClick(TForm3& form, const char* section) {
  advance();
  if (Playback::playMode()) {
    const IniFile& ini = projectIni();
    // The clicked control is hidden only if a companion is placed to take over; one is enough,
    // hence the break. Without one it stays, so there is still something to click for the way
    // back.
    for (const char* s : kCompanionSections) {
      if (ini.ReadString(s, "visible", "false") != QLatin1String("true")) continue;
      if (Control* c = controlOf(form, QString::fromLatin1(section))) c->hide();
      break;
    }
  }
  // Must follow the hiding above: when this click leads to state 2, the take-back shows the placed
  // adjust controls again, and hiding afterwards would undo that.
  form.Button6Click();
  PromptSound::clickSound(form, QString::fromLatin1(section));
}

void companionClick(TForm3& form, const char* section) {
  // Returns before the state advances, so a click while designing leaves the layout and the state
  // alone.
  if (!Playback::playMode()) return;
  advance();
  form.Button6Click();
  PromptSound::clickSound(form, QString::fromLatin1(section));
  // Hidden last, the opposite of adjustClick, because a stretch inside Button6Click shows the
  // placed companions and would bring this one back.
  if (Control* c = controlOf(form, QString::fromLatin1(section))) c->hide();
}

// State 0 matches neither test. Each call in state 1 stretches again from the present size and
// replaces the record, so advance the state before each call.
void apply(TForm3& form) {
  if (WindowAdjustState == 2) takeBack(form);
  if (WindowAdjustState == 1) stretch(form);
}

void relaidOut() {
  // The new layout counts as unstretched, so the next click stretches; state 0 stays 0, which
  // leads to the same next step.
  if (WindowAdjustState == 1) WindowAdjustState = 2;
  last = Stretch();
}

void openSettings(TForm3& form, const char* adjustSection) {
  // A stretched layout is taken back first by running the matching click handler, which moves the
  // state from 1 to 2. The dialog then opens over the normal layout.
  if (WindowAdjustState == 1) {
    const QString s = QString::fromLatin1(adjustSection);
    if (s == QLatin1String("formbutton")) form.SpeedButton46Click();
    else if (s == QLatin1String("formpic")) form.Image60Click();
    else form.Label48Click();
  }
  TForm20* dialog = Form20;
  if (!dialog) return;
  const IniFile& ini = projectIni();
  // Sets a direction's check box and enables its dependent fields to match, skipping null ones.
  const auto direction = [&](bool on, QCheckBox* box, std::initializer_list<QWidget*> fields) {
    box->setChecked(on);
    for (QWidget* f : fields)
      if (f) f->setEnabled(on);
  };
  // Keeps the index within the decoration numbers 0 to 10: a stored 12 selects entry 10, and -1
  // selects entry 0.
  const auto listIndex = [&](const char* key) { return std::clamp(ini.ReadInteger("form20", key, 0), 0, 10); };
  direction(ini.ReadBool("form20", "right", true), dialog->CheckBox1,
            {dialog->Label1, dialog->Edit1, dialog->Label3, dialog->ComboBox1, dialog->CheckBox2});
  dialog->Edit1->setText(QString::number(ini.ReadInteger("form20", "extent", 0)));
  dialog->ComboBox1->setCurrentIndex(listIndex("appear"));
  dialog->CheckBox2->setChecked(ini.ReadBool("form20", "move", false));
  direction(ini.ReadBool("form20", "down", true), dialog->CheckBox3,
            {dialog->Label2, dialog->Edit2, dialog->Label4, dialog->ComboBox2, dialog->CheckBox4});
  dialog->Edit2->setText(QString::number(ini.ReadInteger("form20", "extent2", 0)));
  dialog->ComboBox2->setCurrentIndex(listIndex("appear2"));
  dialog->CheckBox4->setChecked(ini.ReadBool("form20", "move2", false));
  dialog->Show();
  form.setEnabled(false);
  if (Form29) Form29->setEnabled(false);
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
}

void armCompanion(TForm3& form, const char* companionSection) {
  // A missing key counts as not placed and arms the companion for placing. With another stored
  // value the pending choice is cleared instead.
  if (projectIni().ReadString(companionSection, "visible", "false") == QLatin1String("false")) {
    MouseOverlay::bringToFront();
    // The outline stays above the pointer overlay.
    if (auto* outline = form.findChild<QWidget*>(QStringLiteral("FocusOutline"), Qt::FindDirectChildrenOnly))
      outline->raise();
    PendingControl::set(QString::fromLatin1(companionSection));
  } else {
    PendingControl::clear();
  }
}

}  // namespace WindowAdjust

void TForm3::Button6Click() { WindowAdjust::apply(*this); }
void TForm3::SpeedButton46Click() { WindowAdjust::adjustClick(*this, "formbutton"); }
void TForm3::Image60Click() { WindowAdjust::adjustClick(*this, "formpic"); }
void TForm3::Label48Click() { WindowAdjust::adjustClick(*this, "formlabel"); }
void TForm3::SpeedButton48Click() { WindowAdjust::companionClick(*this, "seebutton"); }
void TForm3::Image61Click() { WindowAdjust::companionClick(*this, "seepic"); }
void TForm3::Label49Click() { WindowAdjust::companionClick(*this, "seelabel"); }
// The three items open the same dialog; the section only decides which click handler takes a
// stretch back first.
void TForm3::N83Click() { WindowAdjust::openSettings(*this, "formbutton"); }
void TForm3::N68Click() { WindowAdjust::openSettings(*this, "formpic"); }
void TForm3::N82Click() { WindowAdjust::openSettings(*this, "formlabel"); }
void TForm3::N85Click() { WindowAdjust::armCompanion(*this, "seebutton"); }
void TForm3::N86Click() { WindowAdjust::armCompanion(*this, "seepic"); }
void TForm3::N87Click() { WindowAdjust::armCompanion(*this, "seelabel"); }
