#include "platform/desktop_watch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/caption_bar.h"
#include "platform/form.h"
#include "platform/window_manager.h"

namespace DesktopWatch {

namespace {

// A window type the window manager treats as a window of its own: not a popup
// menu, a tool tip or the like.
bool ordinaryType(Qt::WindowType type) {
  switch (type) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

bool ordinaryWindow(const QWidget* w) { return w && w->isWindow() && ordinaryType(w->windowType()); }

bool modalDialog(const QWidget* w) { return qobject_cast<const QDialog*>(w) && w->isModal(); }

bool staysOnTop(const QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

bool dialog(const QWidget* w) {
  return modalDialog(w) || w->windowType() == Qt::Dialog ||
         w->findChild<CaptionBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// Shown on the screen and taking input (a window waiting out of sight is
// shown but not mapped: platform/form.h).
bool usable(const QWidget* w) {
  return ordinaryWindow(w) && w->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen) && w->isEnabled() &&
         !w->isMinimized();
}

void bringToFront(QWidget* w) {
  if (auto* form = qobject_cast<Form*>(w))
    form->BringToFront();
  else
    w->raise();
}

// A window made to stay below the others and never to take the focus (the
// design backdrop).
bool backdrop(const QWidget* w) {
  return w->windowFlags().testFlags(Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnBottomHint);
}

// Shown on the screen, whether it takes input or not.
bool onScreen(const QWidget* w) {
  return ordinaryWindow(w) && w->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen) && !w->isMinimized();
}

// A window the keys may go to: not one that refuses the focus (the design
// backdrop) or that no window manager handles (the palette).
bool takesFocus(const QWidget* w) {
  return !w->windowFlags().testAnyFlags(Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// X11: whether the keys now go to no window while no window manager runs to
// give them one (it would: it gives the focus on when a window goes, and to a
// window that comes). The focus is on no window, follows the pointer, or went
// to the root window when the window that had it was unmapped. A window of
// another program that has it keeps it.
bool focusLeftToNoOne(const QWidget* window) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  const auto geometryCookie = xcb_get_geometry(c, xcb_window_t(window->winId()));
  const auto focusCookie = xcb_get_input_focus(c);
  const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, nullptr), &std::free);
  const Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, focusCookie, nullptr), &std::free);
  if (!geometry || !focus) return false;
  const xcb_window_t root = geometry->root;
  if (focus->focus != XCB_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus->focus != root) return false;
  return !WindowManager::running();
}

// Whether the keys are with a window of the program or with no window: not
// with a window of another program. X11: the X server's focus (when a window
// that has it is unmapped, the server gives it to no window or the root
// window until a window manager gives it on); elsewhere (the offscreen
// platform of the tests) there is no other program.
bool keysInProgram() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return true;
  const Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr),
                                                  &std::free);
  if (!focus) return false;
  if (focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return true;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w->internalWinId() && xcb_window_t(w->internalWinId()) == focus->focus) return true;
  for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(c)); roots.rem; xcb_screen_next(&roots))
    if (roots.data->root == focus->focus) return true;
  return false;
}

void removeFrom(QList<QPointer<QWidget>>& list, const QWidget* w) {
  list.removeIf([w](const QPointer<QWidget>& p) { return !p || p == w; });
}

bool closeKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

// The widget a top-level window of the window system shows.
QWidget* widgetOf(const QWindow* window) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

class Watcher : public QObject {
 public:
  QWidget* owner() const { return topWindow(usable); }

  // The window the keys go back to: the one a dialog would open over now,
  // among the windows that take the focus.
  QWidget* focusTarget() const {
    return topWindow([](const QWidget* w) { return usable(w) && takesFocus(w); });
  }

  // The window came to the front: it is the last one in the order.
  void toFront(QWidget* w) {
    if (!ordinaryWindow(w)) return;
    removeFrom(shown_, w);
    shown_.append(w);
    if (modalDialog(w)) return;
    // A window below the stay-on-top ones covers them until they are raised.
    if (!staysOnTop(w)) coverTopmost_ = true;
    if (restackPending_ || (!coverTopmost_ && modal_.isEmpty())) return;
    // After the window's own show and raise have run.
    restackPending_ = true;
    QTimer::singleShot(0, this, [this] { restack(); });
  }

  // Another program took the front (inactive) or the program did (active).
  void applicationStateChanged(Qt::ApplicationState state) {
    if (!WindowManager::running()) return;
    if (state == Qt::ApplicationActive) {
      setStripsAside(false);
      return;
    }
    // After a moment: the keys going from one window of the program to
    // another may pass no window on the way.
    QTimer::singleShot(kAsideAfterMs, this, [this] {
      if (QGuiApplication::applicationState() != Qt::ApplicationActive) setStripsAside(true);
    });
  }

  // The window whose close the desktop asks for now.
  QPointer<QWindow> closing;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        return watched->isWindowType() && keyPressed(static_cast<QWindow*>(watched), static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonPress:
        if (watched->isWindowType()) {
          placeFromPress(static_cast<QWindow*>(watched), static_cast<QMouseEvent*>(event));
          pressed(static_cast<QWindow*>(watched));
        }
        return false;
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::WindowActivate:
        if (watched->isWidgetType()) stackingEvent(static_cast<QWidget*>(watched), event);
        return false;
      default:
        return false;
    }
  }

 private:
  // Sees a key before any widget of the window does (the window gets it first).
  bool keyPressed(QWindow* window, const QKeyEvent* key) {
    if (!closeKey(key) || !window->isTopLevel() || !ordinaryType(window->type())) return false;
    // A key held down closes once.
    if (!key->isAutoRepeat() && !closing) {
      closing = window;
      window->close();
      closing = nullptr;
    }
    return true;
  }

  // Where a press says the window is, from the X server's own coordinates of
  // the press, before the window's widgets see it: a menu or a popup opens
  // from where the window is (Form::StandsAt).
  void placeFromPress(QWindow* window, const QMouseEvent* press) {
    if (!window->isTopLevel() || !ordinaryType(window->type())) return;
    if (auto* form = qobject_cast<Form*>(widgetOf(window)))
      form->StandsAt((press->globalPosition() - press->position()).toPoint());
  }

  // A press on a window a dialog disabled: the dialog takes the focus back.
  void pressed(QWindow* window) {
    if (!window->isTopLevel() || window->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) return;
    QWidget* w = widgetOf(window);
    if (!ordinaryWindow(w) || w->isEnabled()) return;
    if (QWidget* target = disablingDialog(w)) target->activateWindow();
  }

  // The active window when it counts, or else (the window that opened a
  // dialog has gone: a dialog that closed, a window that closes itself
  // before its message) the window shown last, before the tool strips at the
  // screens' edges (the designer bar, the palette), which a dialog centred on
  // them would cover.
  template <typename Counts>
  QWidget* topWindow(Counts counts) const {
    QWidget* active = QApplication::activeWindow();
    if (active && counts(active)) return active;
    QWidget* strip = nullptr;
    for (auto it = shown_.crbegin(); it != shown_.crend(); ++it) {
      if (!*it || !counts(*it)) continue;
      if ((*it)->windowType() != Qt::Tool) return *it;
      if (!strip) strip = *it;
    }
    return strip;
  }

  QWidget* disablingDialog(const QWidget* disabled) const {
    if (QWidget* modal = QApplication::activeModalWidget(); usable(modal)) return modal;
    for (auto it = shown_.crbegin(); it != shown_.crend(); ++it)
      if (*it != disabled && usable(*it) && dialog(*it)) return *it;
    return nullptr;
  }

  void stackingEvent(QWidget* w, QEvent* event) {
    if (!ordinaryWindow(w)) return;
    if (event->type() == QEvent::Hide) {
      removeFrom(modal_, w);
      // A dialog that had the keys gives them back to the window it was
      // opened from: a window manager would give them to a window of its
      // choice (the designer bar on top of the others).
      if (!event->spontaneous() && dialog(w) && keysInProgram()) {
        returnFocusLater(w);
        return;
      }
      giveFocusLater();
      return;
    }
    if (event->type() == QEvent::WindowActivate) {
      removeFrom(shown_, w);
      shown_.append(w);
      if (backdrop(w)) bringBackAboveLater(w);
      raiseStripsLater();
      return;
    }
    // Sent before the window is mapped: it is activated once it is mapped
    // (without a window manager nothing else would activate it).
    if (!event->spontaneous() && dialog(w) && takesFocus(w)) w->activateWindow();
    if (modalDialog(w)) {
      // Sent before the window is mapped: the window manager reads the state then.
      if (QWindow* handle = w->windowHandle(); handle && !(handle->flags() & Qt::WindowStaysOnTopHint))
        handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
      removeFrom(modal_, w);
      modal_.append(w);
    }
    toFront(w);
    giveFocusLater();
  }

  // After a window went or came, from the event loop (its unmap or map has
  // gone out): when no window has the keys and no window manager gives them
  // on, the window the program shows on top takes them.
  void giveFocusLater() {
    if (focusPending_) return;
    focusPending_ = true;
    QTimer::singleShot(0, this, [this] {
      focusPending_ = false;
      QWidget* target = focusTarget();
      if (target && focusLeftToNoOne(target)) target->activateWindow();
    });
  }

  // The window a dialog was opened from: the one shown or active last before
  // it that is still shown, takes input and the keys, and is no tool strip
  // (the designer bar and the palette step aside for a dialog).
  QWidget* openerOf(const QWidget* closed) const {
    for (auto it = shown_.crbegin(); it != shown_.crend(); ++it)
      if (*it && *it != closed && usable(*it) && takesFocus(*it) && (*it)->windowType() != Qt::Tool) return *it;
    return nullptr;
  }

  // From the event loop, once the steps of the dialog's close have run (the
  // album windows enabled again, the designer shown).
  void returnFocusLater(const QWidget* closed) {
    QTimer::singleShot(0, this, [this, closed] {
      QWidget* target = openerOf(closed);
      if (!target) target = focusTarget();
      if (target && (QApplication::activeWindow() != target || focusLeftToNoOne(target))) target->activateWindow();
    });
  }

  // A backdrop was activated: the desktop reads neither its input hint nor
  // its place below the others (weston raises and focuses a window that is
  // clicked, the design backdrop too). The windows shown above it come back
  // to the front, the window that takes the keys last, with the keys: raised
  // and activated where the window manager restacks and activates windows on
  // request; where it does neither (weston: placesToolWindowsApart) mapped
  // again as new windows, as such a desktop raises and focuses a window it
  // maps. Floating windows follow their owners; strips the desktop does not
  // manage are raised.
  void bringBackAboveLater(QWidget* refusing) {
    QTimer::singleShot(0, this, [this, refusing = QPointer<QWidget>(refusing)] {
      if (!refusing || QApplication::activeWindow() != refusing) return;
      QWidget* keys = openerOf(refusing);
      QList<Form*> windows, floating;
      const QList<QPointer<QWidget>> order = shown_;
      for (const QPointer<QWidget>& w : order) {
        auto* form = qobject_cast<Form*>(w.data());
        if (!form || form == refusing || form == keys || !onScreen(form) || backdrop(form) ||
            form->windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
          continue;
        (form->FloatsOver() ? floating : windows).append(form);
      }
      if (auto* form = qobject_cast<Form*>(keys)) windows.append(form);
      if (WindowManager::placesToolWindowsApart()) {
        for (Form* form : windows + floating) form->MapAgain();
      } else {
        for (Form* form : windows) form->raise();
        if (keys) keys->activateWindow();
      }
      raiseStrips();
    });
  }

  // Strips the window manager does not manage (the palette) stay above the
  // windows it raises when it activates them: on X11 they are above them in
  // the server's stacking too, which decides where a press goes.
  void raiseStripsLater() {
    if (stripsPending_) return;
    stripsPending_ = true;
    QTimer::singleShot(0, this, [this] {
      stripsPending_ = false;
      raiseStrips();
    });
  }

  // While another program has the front, the strips the window manager does
  // not manage are off the screen: a desktop paints them above every window,
  // a full-screen one of that program too (Form::SetAside).
  void setStripsAside(bool aside) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<Form*>(w);
          form && staysOnTop(form) && form->windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
        form->SetAside(aside);
  }

  void raiseStrips() {
    // Not while another program has the front (an activation that came and
    // went before this).
    if (QGuiApplication::applicationState() != Qt::ApplicationActive && WindowManager::running()) return;
    bool raised = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && staysOnTop(w) && w->windowFlags().testFlag(Qt::X11BypassWindowManagerHint) &&
          ordinaryWindow(w)) {
        w->raise();
        raised = true;
      }
    if (!raised) return;
    for (const QPointer<QWidget>& dialog : modal_)
      if (dialog && dialog->isVisible()) dialog->raise();
  }

  void restack() {
    restackPending_ = false;
    if (coverTopmost_) {
      coverTopmost_ = false;
      const QList<QPointer<QWidget>> order = shown_;
      for (const QPointer<QWidget>& w : order)
        if (w && w->isVisible() && staysOnTop(w) && !modalDialog(w)) bringToFront(w);
    }
    for (const QPointer<QWidget>& dialog : modal_)
      if (dialog && dialog->isVisible()) dialog->raise();
  }

  static constexpr int kAsideAfterMs = 300;
  QList<QPointer<QWidget>> shown_;  // the order they were shown, activated or brought up in, last on top
  QList<QPointer<QWidget>> modal_;  // open modal dialogs, the first opened first
  bool restackPending_ = false;
  bool coverTopmost_ = false;
  bool focusPending_ = false;
  bool stripsPending_ = false;
};

QPointer<Watcher> watcher;

}  // namespace

void watch() {
  if (watcher || !qApp) return;
  watcher = new Watcher;
  watcher->setParent(qApp);
  qApp->installEventFilter(watcher);
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, watcher,
                   [w = watcher.data()](Qt::ApplicationState state) { w->applicationStateChanged(state); });
}

void broughtToFront(QWidget* window) {
  watch();
  if (watcher) watcher->toFront(window);
}

QWidget* dialogOwner() {
  watch();
  return watcher ? watcher->owner() : QApplication::activeWindow();
}

bool closeAsked(const QWidget* window, const QCloseEvent* event) {
  if (event->spontaneous()) return true;
  return watcher && watcher->closing && window && window->windowHandle() == watcher->closing;
}

}  // namespace DesktopWatch
