// The 63 command items of the designer's "控件" menu, one table with four
// kinds of action, the "窗体设置" items, and the wiring of the tool buttons,
// their hover handlers and their popup items.
#include <QPushButton>

#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/pending_control.h"
#include "dialogs/window_settings_window.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "platform/page_control.h"
#include "platform/tool_bar.h"
#include "player/main_window.h"

namespace {

// The kind decides which fields of Forwarder are read; forward holds one branch for each.
enum class Kind {
  Palette,  // a command of the controls palette
  Button,   // the designer's own tool button
  Form,     // CurrentToolBase (and CurrentControlSection), then a form command
  Direct,   // the button form named pending without keys
};

// An aggregate filled by position in the four helpers below. A field that is moved or inserted
// shifts their values, so the helpers have to change with it.
struct Forwarder {
  QAction* TForm6::*item;
  Kind kind;
  void (TForm7::*palette)() = nullptr;
  void (TForm6::*command)() = nullptr;
  const char* base = nullptr;     // Form
  const char* section = nullptr;  // Form: nullptr leaves CurrentControlSection
  const char* pending = nullptr;  // Direct
  const char* shown1 = nullptr;   // Direct: the pending control is emptied when
  const char* shown2 = nullptr;   // these main-window controls are all shown
  bool overlay = true;            // Direct: bring the mouse overlay forward
};

// The helpers keep the table short and let a row give just the fields its kind reads; the rest
// stay at their defaults.
Forwarder palette(QAction* TForm6::*item, void (TForm7::*command)()) { return {item, Kind::Palette, command}; }
Forwarder button(QAction* TForm6::*item, void (TForm6::*command)()) {
  return {item, Kind::Button, nullptr, command};
}
// Without a section the command runs with the CurrentControlSection left by an earlier hover or
// command.
Forwarder form(QAction* TForm6::*item, void (TForm6::*command)(), const char* base, const char* section = nullptr) {
  return {item, Kind::Form, nullptr, command, base, section};
}
Forwarder direct(QAction* TForm6::*item, const char* pending, const char* shown1, const char* shown2 = nullptr,
                 bool overlay = true) {
  return {item, Kind::Direct, nullptr, nullptr, nullptr, nullptr, pending, shown1, shown2, overlay};
}

// The table lives as long as the program, which the connections rely on: they keep references to
// its rows.
const Forwarder kForwarders[] = {
    palette(&TForm6::N54, &TForm7::SpeedButton1Click),
    palette(&TForm6::N55, &TForm7::SpeedButton2Click),
    palette(&TForm6::N56, &TForm7::Image2Click),
    palette(&TForm6::N57, &TForm7::Image3Click),
    palette(&TForm6::N58, &TForm7::Label2Click),
    palette(&TForm6::N59, &TForm7::Label3Click),
    palette(&TForm6::N52, &TForm7::Image1Click),
    palette(&TForm6::N53, &TForm7::Image5Click),

    button(&TForm6::N60, &TForm6::SpeedButton2Click),
    button(&TForm6::N76, &TForm6::SpeedButton3Click),
    button(&TForm6::N85, &TForm6::SpeedButton1Click),
    button(&TForm6::N88, &TForm6::SpeedButton17Click),
    button(&TForm6::N70, &TForm6::SpeedButton18Click),
    button(&TForm6::N66, &TForm6::SpeedButton6Click),
    button(&TForm6::N91, &TForm6::SpeedButton9Click),
    button(&TForm6::N69, &TForm6::SpeedButton8Click),
    button(&TForm6::N73, &TForm6::SpeedButton14Click),
    button(&TForm6::N113, &TForm6::SpeedButton34Click),
    button(&TForm6::N142, &TForm6::SpeedButton33Click),
    button(&TForm6::N109, &TForm6::SpeedButton7Click),
    button(&TForm6::N115, &TForm6::SpeedButton24Click),
    button(&TForm6::N116, &TForm6::SpeedButton25Click),
    button(&TForm6::N117, &TForm6::SpeedButton26Click),
    button(&TForm6::N118, &TForm6::SpeedButton27Click),
    button(&TForm6::N119, &TForm6::SpeedButton28Click),
    button(&TForm6::N143, &TForm6::SpeedButton29Click),
    button(&TForm6::N121, &TForm6::SpeedButton30Click),
    button(&TForm6::N122, &TForm6::SpeedButton31Click),
    button(&TForm6::N123, &TForm6::SpeedButton32Click),

    form(&TForm6::N77, &TForm6::N12Click, "close"),
    form(&TForm6::N78, &TForm6::N14Click, "close"),
    form(&TForm6::N80, &TForm6::N12Click, "minimize"),
    form(&TForm6::N81, &TForm6::N14Click, "minimize"),
    form(&TForm6::N83, &TForm6::N12Click, "shell"),
    form(&TForm6::N84, &TForm6::N14Click, "shell"),
    form(&TForm6::N86, &TForm6::N12Click, "page"),
    form(&TForm6::N87, &TForm6::N14Click, "page"),
    form(&TForm6::N89, &TForm6::N12Click, "next"),
    form(&TForm6::N90, &TForm6::N14Click, "next"),
    form(&TForm6::N94, &TForm6::N12Click, "htmmail", "htm"),
    form(&TForm6::N95, &TForm6::N14Click, "htmmail", "htm"),
    form(&TForm6::N92, &TForm6::N108Click, "page"),
    form(&TForm6::N100, &TForm6::N12Click, "egis", "egis"),
    form(&TForm6::N101, &TForm6::N14Click, "egis", "egis"),
    form(&TForm6::N103, &TForm6::N12Click, "soft", "soft"),
    form(&TForm6::N104, &TForm6::N14Click, "soft", "soft"),
    form(&TForm6::N97, &TForm6::N12Click, "sys", "sysforbutton"),
    form(&TForm6::N98, &TForm6::N14Click, "sys", "sysforbutton"),
    form(&TForm6::N106, &TForm6::N12Click, "about", "aboutforbutton"),
    form(&TForm6::N107, &TForm6::N14Click, "about", "aboutforbutton"),
    form(&TForm6::N137, &TForm6::N12Click, "form", "formbutton"),
    form(&TForm6::N138, &TForm6::N14Click, "form", "formbutton"),

    direct(&TForm6::N79, "minimizeforbutton", "SpeedButton35"),
    direct(&TForm6::N82, "shell", "SpeedButton37"),
    direct(&TForm6::N93, "htmmail", "SpeedButton38", "SpeedButton39"),
    direct(&TForm6::N99, "egis", "SpeedButton40"),
    direct(&TForm6::N102, "soft", "SpeedButton42"),
    direct(&TForm6::N96, "sysforbutton", "SpeedButton47"),
    direct(&TForm6::N105, "aboutforbutton", "SpeedButton45"),
    direct(&TForm6::N45, "formbutton", "SpeedButton46"),
    direct(&TForm6::N139, "seebutton", "SpeedButton48"),
    direct(&TForm6::N140, "seepic", "Image61", nullptr, false),
    direct(&TForm6::N141, "seelabel", "Label49", nullptr, false),
};

// A null name counts as shown, so a row with one control passes the second test in forward. A
// missing main window or control counts as not shown. isHidden reads the control's own flag, so
// the answer holds even while the main window itself is hidden.
bool shownOnMain(const char* name) {
  if (!name) return true;
  auto* c = Form3 ? Form3->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
  return c && !c->isHidden();
}

// Runs one row. Palette and Button hand over to an existing click handler, Form sets the shared
// tool state first, and Direct deals with the pending control itself.
void forward(TForm6& designer, const Forwarder& f) {
  switch (f.kind) {
    case Kind::Palette:
      // Without the palette window the item does nothing.
      if (Form7) (Form7->*f.palette)();
      return;
    case Kind::Button:
      (designer.*f.command)();
      return;
    case Kind::Form:
      // The base has to stand before the command runs, because N12Click and N14Click look up their
      // tool by it. N77 sets "close" and calls N12Click, which finds the picture row
      // "closeforpic"; N78 sets the same base and reaches the title row "closeforlabel" through
      // N14Click.
      CurrentToolBase = QString::fromLatin1(f.base);
      if (f.section) CurrentControlSection = QString::fromLatin1(f.section);
      (designer.*f.command)();
      return;
    case Kind::Direct:
      // Both controls must be shown for the pending control to be emptied. N93 with SpeedButton38
      // shown and SpeedButton39 hidden still makes "htmmail" pending.
      if (shownOnMain(f.shown1) && shownOnMain(f.shown2)) return PendingControl::clear();
      if (f.overlay) MouseOverlay::bringToFront();
      // Unlike the tool button handlers, this writes no keys of the section: SpeedButton4Click
      // prepares "minimizeforbutton" before naming it, N79 just names it.
      PendingControl::set(QString::fromLatin1(f.pending));
      return;
  }
}

// "窗体设置": the window settings dialog at one page (visible tab), with
// "浏览窗体" shown for the pages of windows the designer can switch to.
enum class Browse { Hidden, Shown, Unchanged };

// One item of "窗体设置": the tab it opens, whether the two extra bars go away first, and what happens
// to Button10 of the dialog.
struct WindowItem {
  QAction* TForm6::*item;
  int page;
  bool hideBars;
  Browse browse;
};

// N38 and N39 open the same page 3 and differ in the button: N39 shows it, N38 leaves it as it was
// found.
const WindowItem kWindowItems[] = {
    {&TForm6::form11, 0, false, Browse::Hidden}, {&TForm6::Form21, 1, false, Browse::Hidden},
    {&TForm6::Form31, 2, false, Browse::Shown},  {&TForm6::N38, 3, false, Browse::Unchanged},
    {&TForm6::N39, 3, false, Browse::Shown},     {&TForm6::N41, 4, true, Browse::Shown},
    {&TForm6::N42, 5, true, Browse::Shown},
};

// Order matters: Button1Click comes first, then the tab, then the button, so that the item's
// choice has the last word over what the dialog set up for itself.
void openWindowSettings(TForm6& designer, const WindowItem& w) {
  if (w.hideBars) {
    designer.ToolBar3->hide();
    designer.ToolBar2->hide();
  }
  designer.Button1Click();
  if (!Form5 || !Form5->PageControl1) return;
  Form5->PageControl1->setTabIndex(w.page);
  // The filler set the button by the page shown before; the item's page decides.
  if (Form5->Button10 && w.browse != Browse::Unchanged) Form5->Button10->setVisible(w.browse == Browse::Shown);
}

// Tool buttons with a click of their own.
struct Click {
  // Number of the tool button as speedButton() takes it, the same numbering as in the tables of
  // the tool buttons.
  int button;
  void (TForm6::*handler)();
};

// Numbers 19, 20, 21 and 23 have no row and so get no click connection here.
const Click kClicks[] = {
    {1, &TForm6::SpeedButton1Click},   {2, &TForm6::SpeedButton2Click},   {3, &TForm6::SpeedButton3Click},
    {4, &TForm6::SpeedButton4Click},   {5, &TForm6::SpeedButton5Click},   {6, &TForm6::SpeedButton6Click},
    {7, &TForm6::SpeedButton7Click},   {8, &TForm6::SpeedButton8Click},   {9, &TForm6::SpeedButton9Click},
    {10, &TForm6::SpeedButton10Click}, {11, &TForm6::SpeedButton11Click}, {12, &TForm6::SpeedButton12Click},
    {13, &TForm6::SpeedButton13Click}, {14, &TForm6::SpeedButton14Click}, {15, &TForm6::SpeedButton15Click},
    {16, &TForm6::SpeedButton16Click}, {17, &TForm6::SpeedButton17Click}, {18, &TForm6::SpeedButton18Click},
    {22, &TForm6::SpeedButton22Click}, {24, &TForm6::SpeedButton24Click}, {25, &TForm6::SpeedButton25Click},
    {26, &TForm6::SpeedButton26Click}, {27, &TForm6::SpeedButton27Click}, {28, &TForm6::SpeedButton28Click},
    {29, &TForm6::SpeedButton29Click}, {30, &TForm6::SpeedButton30Click}, {31, &TForm6::SpeedButton31Click},
    {32, &TForm6::SpeedButton32Click}, {33, &TForm6::SpeedButton33Click}, {34, &TForm6::SpeedButton34Click},
};

}  // namespace

// Connects menu items, popup items and tool buttons to their handlers. To be called once, after
// the actions and buttons exist: a second call would add a second set of connections, and a click
// would run its command twice.
void TForm6::ConnectToolCommands() {
  // The command is copied into the connection and so outlives this call. It runs inside guard
  // because Qt does not support exceptions that leave a slot.
  const auto wire = [this](QAction* item, std::function<void()> run) {
    if (item) connect(item, &QAction::triggered, this, [run] { guard(run); });
  };
  // Capturing f by reference is sound, as f is itself a reference to a row of the static table and
  // not a copy that ends with the loop.
  for (const Forwarder& f : kForwarders) wire(this->*(f.item), [this, &f] { forward(*this, f); });
  for (const WindowItem& w : kWindowItems) wire(this->*(w.item), [this, &w] { openWindowSettings(*this, w); });
  // These six are not rows of MainMenu1. They act on the CurrentToolBase and CurrentControlSection
  // that hovering a tool button left behind.
  wire(N12, [this] { N12Click(); });
  wire(N14, [this] { N14Click(); });
  wire(N108, [this] { N108Click(); });
  wire(N147, [this] { N147Click(); });
  wire(N146, [this] { N146Click(); });
  wire(N148, [this] { N148Click(); });
  for (const Click& c : kClicks) {
    SpeedButton* b = speedButton(c.button);
    const auto handler = c.handler;
    connect(b, &Control::clicked, this, [this, handler] { guard([&] { (this->*handler)(); }); });
  }
  // Covers the buttons without a click too; for a number without a hover row ToolButtonMouseMove
  // does nothing.
  for (int n = 1; n <= 34; ++n) {
    SpeedButton* b = speedButton(n);
    if (!b) continue;
    // Without tracking, Qt reports moves only while a mouse button is held down, and hovering
    // would select nothing.
    b->setMouseTracking(true);
    connect(b, &Control::mouseMove, this, [this, n] { guard([&] { ToolButtonMouseMove(n); }); });
  }
  connect(ToolBar4, &Control::mouseMove, this, [this] { guard([this] { ToolBar4MouseMove(); }); });
  connect(ToolBar5, &Control::mouseMove, this, [this] { guard([this] { ToolBar5MouseMove(); }); });
}
