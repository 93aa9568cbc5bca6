/*
 * Drives the settings dialogs from one table: the base constructor takes style and size from the
 * dialog's row, lock disables and hides windows by it before the dialog is shown, and close runs
 * its steps afterwards. Rows are found by the dialog's name, so constructor, lock and close agree
 * only while that name stays the same. The remaining functions are helpers for building a dialog,
 * reading its fields and writing its settings. SettingsDialog adds a flag that limits the
 * activation work to one run per showing.
 */
#include "dialogs/dialog_frame.h"

#include <QHideEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSize>
#include <vector>

#include "app/end_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/shared_text_window.h"
#include "dialogs/text_entry_window.h"
#include "dialogs/window_settings_window.h"
#include "links/link_editor_window.h"
#include "media/music_bar_window.h"
#include "media/picture_manager_window.h"
#include "media/viewer_bar_window.h"
#include "media/viewer_window.h"
#include "platform/colours.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/page_control.h"
#include "platform/services.h"
#include "platform/shape.h"
#include "platform/hints.h"
#include "platform/str_to_int.h"
#include "platform/timer.h"
#include "platform/vcl_font.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace DialogFrame {
namespace {

using WindowOf = QWidget* (*)();
QWidget* none() { return nullptr; }
QWidget* form3() { return Form3; }
QWidget* form5() { return Form5; }
QWidget* form6() { return Form6; }
QWidget* form7() { return Form7; }
QWidget* form13() { return Form13; }
QWidget* form14() { return Form14; }
QWidget* form15() { return Form15; }
QWidget* form27() { return Form27; }
QWidget* form29() { return Form29; }
QWidget* form38() { return Form38; }
QWidget* form39() { return Form39; }
QWidget* form42() { return Form42; }
// The window that opened the text entry: the shared text settings for the
// start text, the link editor for an item's text.
QWidget* textEntryOpener() {
  // Form17 serves two openers and its caption tells them apart. The function is called once for
  // the lock and again for the close, so the caption must be set before the dialog is opened and
  // stay unchanged until it has closed; otherwise one window is disabled and the other one
  // enabled.
  if (Form17 && Form17->Caption() == QStringLiteral("请输入您的原始文本内容：")) return Form16;
  return Form8;
}

enum class Op {
  ParkBar,
  Enable,       // enable the window
  Show,         // show the window (the designer, the palette)
  Hide,
  StopIfShown,  // when the window is visible: enable it and end the row
  RefitDesigner,  // the designer re-fits its tool bars
  NoAlpha,      // the window's alpha blending off
};

// When a step runs.
enum class When {
  Always,
  Editing2,       // TForm6.Label1 "2": the main window is edited
  Editing3,       // the end window
  Editing4,       // the system settings window
  Editing5,       // the about window
  NotEditing3,
  MainShown,      // TForm3 is visible
  N34Shown,       // the designer's "主控件" menu is visible
  N34ShownNotEditing3,
};

struct Step {
  Op op;
  WindowOf window = none;
  When when = When::Always;
};

// A dialog's locks and its close steps belong together: a window added to locks stays disabled
// after the close unless a step whose condition holds enables it again.
struct Row {
  const char* dialog;
  QSize client;          // the client size; empty: the dialog's own
  bool stayOnTop;
  std::vector<WindowOf> locks;  // disabled by the designer's and the main window's openers
  bool hidesDesigner;    // those openers hide TForm6 and TForm7
  std::vector<Step> close;
};

// The close of the background-music dialog, shared by the dialogs opened the same way.
#define AS_TFORM18                                                                              \
  {Op::ParkBar}, {Op::Enable, form3}, {Op::Enable, form29}, {Op::Show, form7, When::MainShown}, \
      {Op::Show, form6}, {Op::Enable, form14}, {Op::Enable, form15}
#define ALBUM_WINDOWS form3, form29, form14, form15

// Built on the first call, which may come from a dialog's constructor, and kept from then on;
// rowOf can hand out pointers into it because the vector is const and never grows. A client size
// written as {} is a default QSize, which counts as empty.
const std::vector<Row>& rows() {
  static const std::vector<Row> kRows = {
      // TForm4.FormClose
      {"Form4", {240, 236}, true, {form3, form29}, true,
       {{Op::Enable, form14, When::Editing5}, {Op::Enable, form15, When::Editing4}, {Op::ParkBar},
        {Op::Enable, form3, When::Editing2}, {Op::Enable, form29, When::Editing2},
        {Op::Show, form7, When::Editing2}, {Op::Show, form6}}},
      // TForm5.FormClose
      {"Form5", {471, 444}, true, {form3, form15}, true,
       {{Op::RefitDesigner}, {Op::Enable, form3, When::Editing2}, {Op::ParkBar},
        {Op::Hide, form6, When::Editing3}, {Op::Hide, form7, When::Editing3},
        {Op::Show, form6, When::NotEditing3}, {Op::Show, form7, When::N34ShownNotEditing3},
        {Op::Enable, form15, When::Editing4}, {Op::Enable, form14, When::Editing5},
        {Op::Enable, form13, When::Editing3}}},
      // TForm10.FormClose
      {"Form10", {}, true, {ALBUM_WINDOWS}, true,
       {{Op::ParkBar}, {Op::Enable, form3}, {Op::Show, form7, When::MainShown}, {Op::Show, form6},
        {Op::Enable, form14}, {Op::Enable, form15}, {Op::Enable, form29}}},
      // TForm11.FormClose
      {"Form11", {}, true, {form3, form29}, true,
       {{Op::Enable, form3}, {Op::Enable, form29}, {Op::Show, form6}, {Op::Show, form7}}},
      // TForm12.FormClose
      {"Form12", {471, 381}, true, {ALBUM_WINDOWS}, true,
       {{Op::StopIfShown, form42}, {Op::ParkBar}, {Op::Enable, form3}, {Op::Enable, form14},
        {Op::Enable, form15}, {Op::Enable, form29}, {Op::Show, form6}, {Op::Show, form7, When::MainShown}}},
      // TForm16.FormClose
      {"Form16", {}, false, {form3, form29}, true,
       {{Op::Enable, form3}, {Op::Enable, form29}, {Op::Show, form6}, {Op::Show, form7}}},
      // TForm17.FormClose
      {"Form17", {}, true, {textEntryOpener}, false, {{Op::Enable, textEntryOpener}}},
      // TForm18.FormClose
      {"Form18", {387, 329}, true, {ALBUM_WINDOWS}, true, {AS_TFORM18}},
      // TForm19.FormClose
      {"Form19", {416, 376}, true, {ALBUM_WINDOWS}, true, {AS_TFORM18}},
      // TForm20.FormClose
      {"Form20", {}, true, {form3, form29}, true,
       {{Op::ParkBar}, {Op::Enable, form3}, {Op::Enable, form29}, {Op::Show, form7}, {Op::Show, form6}}},
      // TForm21.FormClose
      {"Form21", {}, true, {ALBUM_WINDOWS}, true,
       {{Op::ParkBar}, {Op::Enable, form3, When::Editing2}, {Op::Enable, form29, When::Editing2},
        {Op::Show, form7, When::Editing2}, {Op::Show, form6}, {Op::Enable, form14}, {Op::Enable, form15}}},
      // TForm23.FormClose
      {"Form23", {}, true, {form3, form29}, true,
       {{Op::ParkBar}, {Op::Show, form6}, {Op::Enable, form3}, {Op::Enable, form29}, {Op::Show, form7}}},
      // TForm24.FormClose
      {"Form24", {649, 427}, true, {ALBUM_WINDOWS}, true, {AS_TFORM18}},
      // TForm25.FormClose
      {"Form25", {351, 394}, true, {ALBUM_WINDOWS}, true,
       {{Op::ParkBar}, {Op::NoAlpha, form3}, {Op::NoAlpha, form13}, {Op::NoAlpha, form14},
        {Op::NoAlpha, form15}, {Op::Enable, form3}, {Op::Enable, form29}, {Op::Show, form7, When::MainShown},
        {Op::Show, form6}, {Op::Enable, form14}, {Op::Enable, form15}}},
      // TForm26.FormClose
      {"Form26", {}, true, {ALBUM_WINDOWS, form5}, true, {{Op::Enable, form5}, AS_TFORM18}},
      // TForm41.FormClose
      {"Form41", {394, 301}, true, {form27, form39, form38}, false,
       {{Op::Enable, form27}, {Op::Enable, form39}, {Op::Enable, form38}}},
  };
  return kRows;
}

#undef AS_TFORM18
#undef ALBUM_WINDOWS

const Row* rowOf(const Form* dialog) {
  if (!dialog) return nullptr;
  for (const Row& row : rows())
    if (dialog->objectName() == QLatin1String(row.dialog)) return &row;
  return nullptr;
}

// Asked again before each step, so a step sees the state left by the steps before it. Without a
// designer the edited window counts as "2" and the menu as not shown.
bool holds(When when) {
  const QString edited = editedWindow();
  const bool n34 = Form6 && Form6->N34 && Form6->N34->isVisible();
  switch (when) {
    case When::Always: return true;
    case When::Editing2: return edited == QLatin1String("2");
    case When::Editing3: return edited == QLatin1String("3");
    case When::Editing4: return edited == QLatin1String("4");
    case When::Editing5: return edited == QLatin1String("5");
    case When::NotEditing3: return edited != QLatin1String("3");
    case When::MainShown: return Form3 && Form3->isVisible();
    case When::N34Shown: return n34;
    case When::N34ShownNotEditing3: return n34 && edited != QLatin1String("3");
  }
  return false;
}

// Shows a window as the program does: the designer and the palette through
// their own Show (brought to the front).
void showWindow(QWidget* w) {
  // A null window fails the cast and the test after it, so nothing happens. The cast matters
  // because Show belongs to Form, while a plain QWidget has just show.
  if (auto* form = qobject_cast<Form*>(w))
    form->Show();
  else if (w)
    w->show();
}

}  // namespace

QString editedWindow() {
  if (Form6 && Form6->Label1) return Form6->Label1->caption();
  return QStringLiteral("2");
}

void lock(const Form* dialog) {
  const Row* row = rowOf(dialog);
  if (!row) return;
  // Disabling is a plain flag and not a count: however many dialogs have locked a window, the
  // first close that enables it makes it usable again.
  for (WindowOf window : row->locks)
    if (QWidget* w = window()) w->setEnabled(false);
  if (!row->hidesDesigner) return;
  if (Form6) Form6->hide();
  if (Form7) Form7->hide();
}

void open(Form* dialog) {
  if (!dialog) return;
  lock(dialog);
  dialog->Show();
}

// Reads no row, so it works on whichever window the caller passes. The close still runs the
// dialog's whole row, which must therefore enable that window: Form4's row does so for Form14 when
// the designer edits "5" and for Form15 when it edits "4".
void openOver(Form* dialog, QWidget* albumWindow) {
  if (!dialog) return;
  if (albumWindow) albumWindow->setEnabled(false);
  if (Form6) Form6->hide();
  dialog->Show();
}

void close(const Form* dialog) {
  const Row* row = rowOf(dialog);
  if (!row) return;
  // Order counts, as later steps build on earlier ones. Example: Form5 closing while "3" is edited
  // refits the designer, parks its bar, hides Form6 and Form7 and enables Form13; the steps for
  // "2", "4", "5" and for "not 3" are passed over.
  for (const Step& step : row->close) {
    if (!holds(step.when)) continue;
    QWidget* w = step.window();
    switch (step.op) {
      case Op::ParkBar: parkDesignerBar(); break;
      case Op::Enable:
        if (w) w->setEnabled(true);
        break;
      case Op::Show: showWindow(w); break;
      case Op::Hide:
        if (w) w->hide();
        break;
      case Op::StopIfShown:
        // A visible Form42 means the row ends here: it alone is enabled, while the album windows
        // stay disabled and the designer is not shown. A hidden or absent one lets the row go on.
        if (w && w->isVisible()) {
          w->setEnabled(true);
          return;
        }
        break;
      case Op::RefitDesigner:
        if (Form6) Form6->RefitToContents();
        break;
      case Op::NoAlpha:
        if (auto* form = qobject_cast<Form*>(w)) form->SetAlphaBlend(false);
        break;
    }
  }
}

void parkDesignerBar() {
  // The exact comparison makes a second call harmless, since a parked bar no longer stands at the
  // docked top.
  if (Form6 && Form6->Top() == TForm6::kDockedShown) Form6->SetTop(TForm6::kParked);
}

void returnDesigner() {
  parkDesignerBar();
  for (QWidget* w : {form3(), form14(), form15(), form29()})
    if (w) w->setEnabled(true);
  if (Form6) Form6->Show();
  if (Form7 && Form3 && Form3->isVisible()) Form7->Show();
}

void pickColour(Shape* swatch) {
  if (!swatch) return;
  // The picker works on this local copy, and the swatch is touched only when it reports true.
  // Writing back unconditionally would replace the stored colour by its converted form even after
  // a cancel.
  QColor colour = Colours::toQColor(swatch->brushColor());
  if (Services::pickers().colour(colour)) swatch->setBrushColor(Colours::fromQColor(colour));
}

void attachSwatch(Shape* swatch) {
  if (!swatch) return;
  swatch->setCursorNumber(-21);
  // The swatch is also the context of the connection, so Qt drops the lambda together with the
  // swatch and the captured pointer cannot outlive it.
  QObject::connect(swatch, &Shape::mouseDown, swatch,
                   [swatch](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { pickColour(swatch); });
}

// The OK handlers call this for their fields before writing. For a text such as "12a" StrToInt
// throws, the page comes forward, the field gets the focus and the same error travels on, which
// ends the caller's OK. The field must not be null; pages and page work only as a pair.
int integerOf(Edit* field, PageControl* pages, QWidget* page) {
  try {
    return StrToInt(field->text());
  } catch (const Error&) {
    // The page goes first because a field on a page that is not showing cannot take the focus.
    if (pages && page) pages->setActivePage(page);
    field->setFocus();
    throw;
  }
}

IniFile& settingsFile() {
  // Opened on first need and then shared through the global SettingsIni. The return below relies
  // on the pointer being set once the opening call has come back.
  if (!SettingsIni) OpenSettingsIni(UndoBackup::projectPath());
  return *SettingsIni;
}

QStringList dialogs() {
  QStringList out;
  for (const Row& row : rows()) out << QString::fromLatin1(row.dialog);
  return out;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint, const QRect& at) {
  // A QRect as fourth argument picks the overload without a hint, so this is no recursion.
  QPushButton* b = button(parent, name, text, at);
  Hints::setText(b, hint);
  return b;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& at) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(at);
  return b;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text, const QString& hint, const QRect& at) {
  auto* r = new QRadioButton(text, parent);
  r->setObjectName(QString::fromLatin1(name));
  Hints::setText(r, hint);
  r->setGeometry(at);
  return r;
}

Timer* stepTimer(QObject* parent, const QString& name, std::function<void()> step) {
  auto* t = new Timer(parent, name);
  t->setInterval(1);
  // Left off so that step cannot run while the dialog is still being built; the owner starts it by
  // enabling it. Nothing here turns it off again after a run.
  t->setEnabled(false);
  t->setOnTimer(std::move(step));
  return t;
}

void connectClick(QObject* dialog, QPushButton* button, std::function<void()> handler) {
  // With the dialog as context the connection ends when either the dialog or the button is
  // destroyed, so a handler that captured the dialog is not called after its end. An error
  // rethrown by integerOf or writeDisabled reaches guard before it could leave the slot.
  QObject::connect(button, &QPushButton::clicked, dialog, [handler = std::move(handler)] { guard(handler); });
}

// The backup comes first, so an error from it leaves the dialog enabled and nothing written. After
// a successful write the dialog is still disabled: enabling it for its next use is left to the
// caller.
void writeDisabled(QWidget* dialog, const std::function<void()>& write) {
  UndoBackup::take();
  dialog->setEnabled(false);
  try {
    write();
  } catch (...) {
    dialog->setEnabled(true);
    throw;
  }
}

}  // namespace DialogFrame

// ---- SettingsDialog

SettingsDialog::SettingsDialog(const QString& name, QWidget* parent) : Form(name, parent) {
  setFont(VclFont().toQFont());  // "宋体", height -13
  // No frame of its own: the dialog draws its caption bar (its last step of
  // construction), with or without a window manager.
  SetBorderStyle(bsNone);
  // A name without a row keeps the borderless look and gets neither style nor size from here. This
  // runs before the derived constructor's body, so a dialog whose row has an empty size, such as
  // Form26, sets its own there.
  for (const auto& row : DialogFrame::rows()) {
    if (name != QLatin1String(row.dialog)) continue;
    SetFormStyle(row.stayOnTop ? fsStayOnTop : fsNormal);
    if (!row.client.isEmpty()) {
      SetClientWidth(row.client.width());
      SetClientHeight(row.client.height());
    }
  }
}

void SettingsDialog::activateOnce() {
  if (activated_) return;
  // Set before the call, because DialogActivate may itself cause another activation, which would
  // otherwise run the work a second time and overwrite the fields.
  activated_ = true;
  DialogActivate();
}

void SettingsDialog::FormShow() { activateOnce(); }

void SettingsDialog::FormActivate() {
  // An activation that arrives while the dialog is hidden must not use up the flag, or the next
  // showing would skip its work.
  if (isVisible()) activateOnce();
}

void SettingsDialog::hideEvent(QHideEvent* event) {
  Form::hideEvent(event);
  // A spontaneous hide comes from the window system, for instance on minimising, and is no new
  // showing: the fields the user has edited must survive it. A hide by the program clears the
  // flag, so the next showing fills the dialog afresh.
  if (!event->spontaneous()) activated_ = false;
}

// The close action is left as the caller passed it. An override that does not call this leaves the
// windows locked by the opener disabled.
void SettingsDialog::FormClose(TCloseAction&) { DialogFrame::close(this); }
