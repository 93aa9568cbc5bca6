#pragma once
// The frame every settings dialog of the designer lives in (TForm4, TForm5,
// TForm10, TForm11, TForm12, TForm16..TForm21, TForm23..TForm26, TForm41):
//  - its look: no frame of its own; a caption bar it draws (platform/
//    caption_bar.h) with the caption, a close and a maximise button and no
//    minimise button, made as the last step of the dialog's construction; on
//    top of the album windows (all but TForm16), font "宋体" -13, its own
//    client size below the caption bar (the about box and the batch settings
//    lay out the bar's band in their client area);
//  - its opening: the opener fills the dialog, then DialogFrame::open locks
//    the album windows of the dialog's row, hides the designer and the
//    palette where the row says so, and shows the dialog (modeless);
//  - its OK: the dialog takes the undo backup just before its first write,
//    writes, applies, and closes;
//  - its close, whatever closed it: the dialog is hidden (its fields stay)
//    and the steps of its row run in order: park the designer bar, enable
//    the album windows, show the designer and the palette by their rule.
//
// Locks and closes are one table (dialog_frame.cpp), one row per dialog. A
// dialog with steps of its own (putting its page back, closing its player)
// does them in its FormClose and calls SettingsDialog::FormClose for the row.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/form.h"

class Edit;
class IniFile;
class PageControl;
class QPushButton;
class QRadioButton;
class QRect;
class Shape;
class Timer;

// The base of the settings dialogs: the look of the row, the activation once
// per showing and the close of the row.
class SettingsDialog : public Form {
  Q_OBJECT
 public:
  SettingsDialog(const QString& name, QWidget* parent = nullptr);

  // The dialog's activation work (its FormActivate): runs when the program
  // shows the dialog and when the window system activates it, at most once
  // per showing.
  virtual void DialogActivate() {}
  void FormShow() final;
  void FormActivate() final;
  // Runs the dialog's row of the close table.
  void FormClose(TCloseAction& action) override;

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void activateOnce();
  bool activated_ = false;
};

namespace DialogFrame {

// The opener's steps after filling the dialog: the windows of its row
// disabled, the designer and the palette hidden where the row says so.
void lock(const Form* dialog);
// lock, then show the dialog.
void open(Form* dialog);
// An opener on an album window the designer edits in place of the main
// window (the about or the system settings window): that window disabled,
// the designer hidden (the palette is hidden already), the dialog shown.
void openOver(Form* dialog, QWidget* albumWindow);

// The steps of the dialog's close row, in order (a dialog without a row does
// nothing).
void close(const Form* dialog);

// The designer bar parking: a designer at the docked top -5 moves to -63;
// any other top stays (-65 included).
void parkDesignerBar();

// The designer's return after a window it stepped aside for that is not a
// settings dialog (the viewer settings, the format converter): the bar
// parked, TForm3, TForm14, TForm15 and TForm29 enabled, the designer shown
// and, while the main window is visible, the palette.
void returnDesigner();

// The album window the designer edits (TForm6.Label1): "2" the main window,
// "3" the end window, "4" the system settings window, "5" the about window;
// "2" without a designer.
QString editedWindow();

// The colour swatch of every dialog: any mouse button opens the colour
// picker starting from the swatch's brush colour; the swatch takes the answer
// and keeps its colour (system colours included) when the picker is
// cancelled. Nothing is written: the dialog's OK writes the swatch.
void pickColour(Shape* swatch);
// Connects the swatch's mouse-down to pickColour and gives it the hand cursor.
void attachSwatch(Shape* swatch);

// The integer a dialog's OK reads from a number field; a text that is none
// shows the field's page (when given), focuses the field and raises "'%s' is
// not a valid integer value" (before the OK takes its backup or writes
// anything).
int integerOf(Edit* field, PageControl* pages = nullptr, QWidget* page = nullptr);

// The settings dialogs' handle on the project file (SettingsIni), opened on
// the program folder's "\sys.dat" when no window has opened it yet.
IniFile& settingsFile();

// The names of the dialogs that have a row ("Form4", "Form5", ...).
QStringList dialogs();

// Building a dialog. A push button with its name, text, hint and place.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint, const QRect& at);
// A push button with no hint.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& at);
// A radio button with its name, text, hint and place.
QRadioButton* radio(QWidget* parent, const char* name, const QString& text, const QString& hint, const QRect& at);
// A timer that runs `step` once it is enabled: interval 1, off until then.
Timer* stepTimer(QObject* parent, const QString& name, std::function<void()> step);
// Each button's click runs its handler under the guard.
void connectClick(QObject* dialog, QPushButton* button, std::function<void()> handler);
template <typename Dialog>
void connectClicks(Dialog* dialog, std::initializer_list<std::pair<QPushButton*, void (Dialog::*)()>> clicks) {
  for (const auto& [button, handler] : clicks)
    connectClick(dialog, button, [dialog, handler = handler] { (dialog->*handler)(); });
}
// An OK that writes: the undo backup, then `write` with the dialog disabled;
// a write that fails enables it again and passes the error on.
void writeDisabled(QWidget* dialog, const std::function<void()>& write);

}  // namespace DialogFrame
