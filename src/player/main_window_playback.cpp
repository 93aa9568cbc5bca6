// The main window's play-time handlers: the main-control and sub-control
// clicks, the hidden routine buttons of the page display, the prompt sound and
// the start-up press, the activation, the close and the window region. Each
// handler is a thin call of the routine that does the work.
#include <QEvent>

#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "editing/main_window_mouse_handlers.h"
#include "links/link_file.h"
#include "platform/controls.h"
#include "platform/error.h"
#include "player/main_button_font.h"
#include "player/main_control_selection.h"
#include "player/main_window.h"
#include "player/main_window_activation.h"
#include "player/picture_browser.h"
#include "player/play_families.h"
#include "player/prompt_sound.h"
#include "player/sub_control_activation.h"
#include "player/sub_control_page.h"
#include "player/window_region.h"

void TForm3::MainControlClick(LinkKind kind, int n) { MainControlSelection::click(*this, kind, n); }
// Entered from the named handlers below and from the click connections made in ConnectPlayback, so
// both routes share the same file look and activation.
void TForm3::SubControlClick(LinkKind kind, int item) {
  const IniFile::OneLook oneLook;  // each file the click reads is opened once
  SubControlActivation::activate(*this, kind, item);
}

// Each use expands to a whole member function definition, which is why the uses carry no
// semicolon. The kind argument is the bare enumerator name: MAIN_CLICK(Image9Click, Picture, 2)
// defines TForm3::Image9Click calling MainControlClick(LinkKind::Picture, 2).
#define MAIN_CLICK(handler, kind, n) \
  void TForm3::handler() { MainControlClick(LinkKind::kind, n); }
// Sub-control numbers are counted from 1 within their family, not taken from the control's name:
// buttons and labels subtract 10 (SpeedButton11 is item 1, Label30 is item 20), pictures subtract
// 17 (Image18 is item 1, Image37 is item 20).
#define SUB_CLICK(handler, kind, item) \
  void TForm3::handler() { SubControlClick(LinkKind::kind, item); }

// Main controls are numbered 1 to 10 in each family. Labels keep their own number, pictures
// subtract 7 (Image8 is 1, Image17 is 10), and among the buttons SpeedButton0 stands for 10. A
// wrong number here would select another control's link.
MAIN_CLICK(SpeedButton1Click, Button, 1) MAIN_CLICK(SpeedButton2Click, Button, 2)
MAIN_CLICK(SpeedButton3Click, Button, 3) MAIN_CLICK(SpeedButton4Click, Button, 4)
MAIN_CLICK(SpeedButton5Click, Button, 5) MAIN_CLICK(SpeedButton6Click, Button, 6)
MAIN_CLICK(SpeedButton7Click, Button, 7) MAIN_CLICK(SpeedButton8Click, Button, 8)
MAIN_CLICK(SpeedButton9Click, Button, 9) MAIN_CLICK(SpeedButton0Click, Button, 10)
MAIN_CLICK(Image8Click, Picture, 1) MAIN_CLICK(Image9Click, Picture, 2)
MAIN_CLICK(Image10Click, Picture, 3) MAIN_CLICK(Image11Click, Picture, 4)
MAIN_CLICK(Image12Click, Picture, 5) MAIN_CLICK(Image13Click, Picture, 6)
MAIN_CLICK(Image14Click, Picture, 7) MAIN_CLICK(Image15Click, Picture, 8)
MAIN_CLICK(Image16Click, Picture, 9) MAIN_CLICK(Image17Click, Picture, 10)
MAIN_CLICK(Label1Click, Label, 1) MAIN_CLICK(Label2Click, Label, 2)
MAIN_CLICK(Label3Click, Label, 3) MAIN_CLICK(Label4Click, Label, 4)
MAIN_CLICK(Label5Click, Label, 5) MAIN_CLICK(Label6Click, Label, 6)
MAIN_CLICK(Label7Click, Label, 7) MAIN_CLICK(Label8Click, Label, 8)
MAIN_CLICK(Label9Click, Label, 9) MAIN_CLICK(Label10Click, Label, 10)

SUB_CLICK(SpeedButton11Click, Button, 1) SUB_CLICK(SpeedButton12Click, Button, 2)
SUB_CLICK(SpeedButton13Click, Button, 3) SUB_CLICK(SpeedButton14Click, Button, 4)
SUB_CLICK(SpeedButton15Click, Button, 5) SUB_CLICK(SpeedButton16Click, Button, 6)
SUB_CLICK(SpeedButton17Click, Button, 7) SUB_CLICK(SpeedButton18Click, Button, 8)
SUB_CLICK(SpeedButton19Click, Button, 9) SUB_CLICK(SpeedButton20Click, Button, 10)
SUB_CLICK(SpeedButton21Click, Button, 11) SUB_CLICK(SpeedButton22Click, Button, 12)
SUB_CLICK(SpeedButton23Click, Button, 13) SUB_CLICK(SpeedButton24Click, Button, 14)
SUB_CLICK(SpeedButton25Click, Button, 15) SUB_CLICK(SpeedButton26Click, Button, 16)
SUB_CLICK(SpeedButton27Click, Button, 17) SUB_CLICK(SpeedButton28Click, Button, 18)
SUB_CLICK(SpeedButton29Click, Button, 19) SUB_CLICK(SpeedButton30Click, Button, 20)
SUB_CLICK(Image18Click, Picture, 1) SUB_CLICK(Image19Click, Picture, 2)
SUB_CLICK(Image20Click, Picture, 3) SUB_CLICK(Image21Click, Picture, 4)
SUB_CLICK(Image22Click, Picture, 5) SUB_CLICK(Image23Click, Picture, 6)
SUB_CLICK(Image24Click, Picture, 7) SUB_CLICK(Image25Click, Picture, 8)
SUB_CLICK(Image26Click, Picture, 9) SUB_CLICK(Image27Click, Picture, 10)
SUB_CLICK(Image28Click, Picture, 11) SUB_CLICK(Image29Click, Picture, 12)
SUB_CLICK(Image30Click, Picture, 13) SUB_CLICK(Image31Click, Picture, 14)
SUB_CLICK(Image32Click, Picture, 15) SUB_CLICK(Image33Click, Picture, 16)
SUB_CLICK(Image34Click, Picture, 17) SUB_CLICK(Image35Click, Picture, 18)
SUB_CLICK(Image36Click, Picture, 19) SUB_CLICK(Image37Click, Picture, 20)
SUB_CLICK(Label11Click, Label, 1) SUB_CLICK(Label12Click, Label, 2)
SUB_CLICK(Label13Click, Label, 3) SUB_CLICK(Label14Click, Label, 4)
SUB_CLICK(Label15Click, Label, 5) SUB_CLICK(Label16Click, Label, 6)
SUB_CLICK(Label17Click, Label, 7) SUB_CLICK(Label18Click, Label, 8)
SUB_CLICK(Label19Click, Label, 9) SUB_CLICK(Label20Click, Label, 10)
SUB_CLICK(Label21Click, Label, 11) SUB_CLICK(Label22Click, Label, 12)
SUB_CLICK(Label23Click, Label, 13) SUB_CLICK(Label24Click, Label, 14)
SUB_CLICK(Label25Click, Label, 15) SUB_CLICK(Label26Click, Label, 16)
SUB_CLICK(Label27Click, Label, 17) SUB_CLICK(Label28Click, Label, 18)
SUB_CLICK(Label29Click, Label, 19) SUB_CLICK(Label30Click, Label, 20)

#undef MAIN_CLICK
#undef SUB_CLICK

void TForm3::Button1Click() { SubControlPage::refresh(*this); }
// These hidden-button handlers are also called directly as routines: page navigation calls
// Button7Click and Button1Click after it has changed the page, so they must work without a real
// click.
void TForm3::Button3Click() { MainButtonFont::apply(*this); }
void TForm3::Button4Click() { SubControlPage::showFirstPagePicture(*this); }
void TForm3::Button5Click() { PromptSound::play(*this); }
void TForm3::Button7Click() { SubControlPage::showItems(*this); }
void TForm3::Button8Click() { PictureBrowser::load(*this); }
void TForm3::Button11Click() { MainControlSelection::startupPress(*this); }
void TForm3::FormActivate() { MainWindowActivation::activate(*this); }
// The close action is left as the caller set it; closing the main window passes the close on to
// Form1, if there is one.
void TForm3::FormClose(TCloseAction&) {
  if (Form1) Form1->close();
}
void TForm3::ShapeWindowToControls() { WindowRegion::shapeToControls(*this); }
void TForm3::RestoreFullWindowRegion() { WindowRegion::restoreFull(*this); }

namespace {

// Connects only when the control really is a T, and reports whether it did, so that a caller can
// try one control type after another.
template <typename T>
bool connectClick(QObject* control, const std::function<void()>& handler) {
  auto* c = qobject_cast<T*>(control);
  if (!c) return false;
  // The handler is copied into the lambda because it has to outlive this call. The control is both
  // sender and context, so the connection ends with it. Each click runs inside guard.
  QObject::connect(c, &T::clicked, c, [handler] { guard(handler); });
  return true;
}

// The || chain stops at the first type that fits, so a control gets one connection at most. A
// control of none of the three types, like a null one, is passed over without a report.
void connectControl(Control* control, const std::function<void()>& handler) {
  if (!control) return;
  connectClick<SpeedButton>(control, handler) || connectClick<Image>(control, handler) ||
      connectClick<Label>(control, handler);
}

// Runs the activation at the first show and at every activation, and
// connects the presses and clicks once.
class PlaybackHooks : public QObject {
 public:
  // The form is the parent, so the hooks are destroyed with it and form_ needs no ownership of its
  // own.
  explicit PlaybackHooks(TForm3* form) : QObject(form), form_(form) { form->installEventFilter(this); }

  // Watches the form's events without consuming them. Show and WindowActivate can both arrive when
  // the window first appears, so FormActivate may run twice in a row and has to tolerate that.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != form_) return false;
    switch (event->type()) {
      case QEvent::Show:
        // As an activation message would, this runs after the handler that
        // shows the window (the designer may be shown right after it).
        form_->ConnectPlayback();
        // Connecting is done at once, but the activation waits for the event loop. With this
        // object as context, the queued call is dropped if the hooks are destroyed before it is
        // delivered.
        QMetaObject::invokeMethod(this, [this] { guard([this] { form_->FormActivate(); }); },
                                  Qt::QueuedConnection);
        break;
      case QEvent::WindowActivate:
        form_->ConnectPlayback();
        // No queueing here: the activation runs inside the event delivery, and guard keeps its
        // errors from passing through the event loop.
        guard([this] { form_->FormActivate(); });
        break;
      default:
        break;
    }
    // False lets the form handle the event as usual; true would swallow its show and activation.
    return false;
  }

 private:
  TForm3* form_;
};

}  // namespace

// The caller doesn't own the returned object. A second call for the same form would install a
// second filter and double each activation.
QObject* InstallPlaybackHooks(TForm3* form) { return new PlaybackHooks(form); }

// Called at every show and activation, so it must be cheap and harmless to repeat. The controls
// have to exist by the first call, since later calls return at once.
void TForm3::ConnectPlayback() {
  if (property("playbackConnected").toBool()) return;
  // The mark is kept on the form itself and set before the loops. Without it each activation would
  // add another connection, and one click would run its handler several times.
  setProperty("playbackConnected", true);
  for (LinkKind kind : PlayFamilies::kAll) {
    for (int n = 1; n <= LinkFile::kControls; ++n)
      connectControl(PlayFamilies::mainControl(*this, kind, n), [this, kind, n] { MainControlClick(kind, n); });
    for (int i = 1; i <= LinkFile::kItems; ++i) {
      Control* sub = PlayFamilies::subControl(*this, kind, i);
      // Kind and number are captured by value because the loop variables are gone by the time a
      // click comes. The lambda calls SubControlClick directly, not the named handler for the
      // control.
      connectControl(sub, [this, kind, i] { SubControlClick(kind, i); });
      // The press comes before the click: the item cursor follows it. The
      // press handler by name (SpeedButton11MouseDown ...) enters the routine.
      const MainWindowMouse::Handlers* h = sub ? MainWindowMouse::handlersOf(sub->objectName()) : nullptr;
      // Items without a registered press handler get only the click connection. The handler is a
      // member of the form, so the form is the receiver.
      if (h) connect(sub, &Control::mouseDown, this, h->press);
    }
  }
}
