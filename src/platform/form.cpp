#include "platform/form.h"

#include <QBitmap>
#include <QApplication>
#include <QScopeGuard>
#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QImage>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "platform/colours.h"
#include "platform/desktop_bounds.h"
#include "platform/desktop_watch.h"
#include "platform/error.h"
#include "platform/window_manager.h"

Form::Form(const QString& name, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(name);
  // A window keeps the size it is given (or its first one): it never grows to
  // hold its controls when shown, whatever sizes an album gives them.
  setAttribute(Qt::WA_Resized);
  // Its place is the program's from the start: a window manager places a
  // window only when the program has not.
  move(0, 0);
  SetColor(color_);
  DesktopWatch::watch();
}

// ---- colour, border, opacity, style

void Form::SetColor(int color) {
  color_ = color;
  QPalette p = palette();
  p.setColor(QPalette::Window, Colours::toQColor(color));
  setPalette(p);
  setAutoFillBackground(true);
}

bool Form::BorderStyleFromName(const QString& name, TBorderStyle& style) {
  static const struct {
    const char* name;
    TBorderStyle style;
  } table[] = {{"bsNone", bsNone},         {"bsSingle", bsSingle},         {"bsSizeable", bsSizeable},
               {"bsDialog", bsDialog},     {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin}};
  for (const auto& row : table)
    if (name == QLatin1String(row.name)) {
      style = row.style;
      return true;
    }
  return false;
}

void Form::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  applyWindowFlags();
}

void Form::SetFormStyle(TFormStyle style) {
  if (style == formStyle_) return;
  formStyle_ = style;
  applyWindowFlags();
}

void Form::SetBorderIcons(int icons) {
  if (icons == borderIcons_) return;
  borderIcons_ = icons;
  applyWindowFlags();
}

void Form::SetFloatsOver(Form* owner) {
  if (owner == floatsOver_) return;
  const bool wasFloating = floatsOver_;
  floatsOver_ = owner;
  if (wasFloating && owner) {
    // Over another window: the same tool window, named for its new owner.
    applyTransientParent();
    if (isVisible()) owner->announceFloatingWindows();
    return;
  }
  applyWindowFlags();
}

void Form::SetFloatsOverFullScreen(Form* owner) {
  if (!owner || !WindowManager::placesToolWindowsApart()) {
    SetFloatsOver(owner);
    return;
  }
  const QPoint at = place();
  const bool wasVisible = isVisible();
  floatsOver_ = nullptr;
  inside_ = true;
  setParent(owner, Qt::Widget);
  setAttribute(Qt::WA_AlwaysShowToolTips, false);
  applyOpacity();
  moveTo(at);
  // A child shows with its parent unless hidden by name.
  if (wasVisible)
    Show();
  else
    hide();
}

void Form::applyWindowFlags() {
  if (inside_) {  // no window of its own: no window flags
    applySizeLock();
    return;
  }
  Qt::WindowFlags f;
  const bool menu = borderIcons_ & biSystemMenu;
  // A floating window is a tool window: only those are transient for their
  // owner on X11.
  const Qt::WindowFlags window = floatsOver_ ? Qt::Tool : Qt::Window;
  switch (borderStyle_) {
    case bsNone: f = window | Qt::FramelessWindowHint; break;
    case bsSingle:
    case bsSizeable:
      f = window | Qt::WindowTitleHint;
      if (menu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      if (menu && (borderIcons_ & biMinimize)) f |= Qt::WindowMinimizeButtonHint;
      if (menu && (borderIcons_ & biMaximize)) f |= Qt::WindowMaximizeButtonHint;
      break;
    case bsDialog: f = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
    case bsToolWindow:
    case bsSizeToolWin:
      f = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      // A sizeable tool window may be maximised; a fixed one never.
      if (borderStyle_ == bsSizeToolWin && (borderIcons_ & biMaximize)) f |= Qt::WindowMaximizeButtonHint;
      break;
  }
  if (borderStyle_ != bsNone) f |= Qt::CustomizeWindowHint;
  // A window manager keeps a floating window above its owner, and no higher:
  // in the desktop's "above" layer it would stay over a full-screen window of
  // another program, and a window manager would open a new window of another
  // program that it covers behind the active one (mutter).
  if (formStyle_ == fsStayOnTop && !(floatsOver_ && WindowManager::running())) f |= Qt::WindowStaysOnTopHint;
  // A floating window is a strip of buttons and menus for the window it
  // floats over, which keeps the keys: a window manager gives it none, when it
  // maps it, when it is clicked or when another window goes. Its hints show
  // all the same.
  if (floatsOver_) f |= Qt::WindowDoesNotAcceptFocus;
  setAttribute(Qt::WA_AlwaysShowToolTips, floatsOver_ != nullptr);
  // Changing the flags hides a window; a shown window is shown again in place.
  const bool wasVisible = isVisible();
  const QPoint at = pos();
  setWindowFlags(f);
  applySizeLock();
  if (wasVisible) {
    move(at);
    show();
  }
}

void Form::applySizeLock() {
  const bool fixed = borderStyle_ == bsSingle || borderStyle_ == bsDialog || borderStyle_ == bsToolWindow;
  if (fixed) {
    setFixedSize(size());
  } else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

void Form::SetAlphaBlend(bool on) {
  alphaBlend_ = on;
  applyOpacity();
}

void Form::SetAlphaBlendValue(int value) {
  alphaValue_ = qBound(0, value, 255);
  applyOpacity();
}

void Form::applyOpacity() {
  const double opacity = alphaBlend_ ? alphaValue_ / 255.0 : 1.0;
  if (!inside_) {
    setWindowOpacity(opacity);
    return;
  }
  // Inside another window: drawn at that opacity over it.
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
  if (opacity >= 1.0) {
    if (effect) setGraphicsEffect(nullptr);
    return;
  }
  if (!effect) {
    effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
  }
  effect->setOpacity(opacity);
}

// ---- geometry

QSize Form::frameExtra() const {
  const QRect outer = frameGeometry();
  return QSize(qMax(0, outer.width() - width()), qMax(0, outer.height() - height()));
}

QPoint Form::place() const {
  return inside_ && parentWidget() ? parentWidget()->pos() + pos() : pos();
}

void Form::moveTo(QPoint at) { move(inside_ && parentWidget() ? at - parentWidget()->pos() : at); }

int Form::Left() const { return place().x(); }
int Form::Top() const { return place().y(); }
void Form::SetLeft(int left) { moveTo(QPoint(left, Top())); }
void Form::SetTop(int top) { moveTo(QPoint(Left(), top)); }
int Form::Width() const { return frameGeometry().width(); }
int Form::Height() const { return frameGeometry().height(); }

void Form::resizeClient(int w, int h) {
  w = qMax(0, w);
  h = qMax(0, h);
  const bool fixed = minimumSize() == maximumSize();
  if (fixed) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  resize(w, h);
  if (fixed) applySizeLock();
}

void Form::SetWidth(int w) { resizeClient(w - frameExtra().width(), height()); }
void Form::SetHeight(int h) { resizeClient(width(), h - frameExtra().height()); }
void Form::SetClientWidth(int w) { resizeClient(w, height()); }
void Form::SetClientHeight(int h) { resizeClient(width(), h); }

void Form::SetBounds(int left, int top, int w, int h) {
  moveTo(QPoint(left, top));
  const QSize extra = frameExtra();
  resizeClient(w - extra.width(), h - extra.height());
}

// ---- visibility

void Form::SetVisible(bool visible) {
  if (visible)
    show();
  else
    hide();
}

void Form::Show() {
  const bool shown = isVisible();
  show();
  // A window that stays below the others is brought to its own front: the bottom.
  if (windowFlags().testFlag(Qt::WindowStaysOnBottomHint))
    lower();
  else if (shown || !floatsOver_)
    BringToFront();
  if (shown) DesktopWatch::broughtToFront(this);
}

void Form::BringToFront() {
  if (!floatsOver_ || !WindowManager::running()) {
    raise();
    return;
  }
  // A window manager without utility windows (weston) stacks a floating
  // window above its owner on the screen but raises the owner's frame above
  // it in the X server's stacking whenever it activates the owner, and a
  // press there then reaches the owner: mapped again, the floating window is
  // on top there too.
  if (WindowManager::placesToolWindowsApart() && !mapAgainPending_) {
    mapAgainPending_ = true;
    QTimer::singleShot(0, this, [this] {
      mapAgainPending_ = false;
      MapAgain();
    });
  }
}

void Form::Hide() { hide(); }

bool Form::reachesScreen() const {
  // Nowhere to tell, or inside another window: as placed.
  if (QGuiApplication::screens().isEmpty() || inside_) return true;
  const QRect frame = frameGeometry();
  // A window without a size counts by its corner.
  return DesktopBounds::onAnyScreen(QRect(frame.topLeft(), frame.size().expandedTo(QSize(1, 1))));
}

// The program placed a shown window: out of sight it leaves the screen at
// once; where it reaches a screen again it is mapped, from the event loop.
void Form::followPlace() {
  if (!isVisible() || remapping_ || inside_) return;
  const bool away = !reachesScreen() || aside_;
  if (away == testAttribute(Qt::WA_DontShowOnScreen)) return;
  if (away) {
    setAttribute(Qt::WA_DontShowOnScreen, true);  // unmaps; the window stays shown
    return;
  }
  if (remapPending_) return;
  remapPending_ = true;
  QTimer::singleShot(0, this, [this] { mapOnScreen(); });
}

// Mapped through a new show of the window system's window, which is no show
// or hide of the program's: the show hooks and the window's own show and hide
// handlers do not run (event()).
void Form::mapOnScreen() {
  remapPending_ = false;
  if (!isVisible() || !testAttribute(Qt::WA_DontShowOnScreen) || !reachesScreen() || aside_) return;
  remapping_ = true;
  const auto done = qScopeGuard([this] { remapping_ = false; });
  hide();
  Show();
}

void Form::SetAside(bool aside) {
  if (aside == aside_) return;
  aside_ = aside;
  // Unmapped, or mapped again where it reaches a screen.
  followPlace();
}

void Form::MapAgain() {
  if (!isVisible() || testAttribute(Qt::WA_DontShowOnScreen) || remapping_ || inside_) return;
  remapping_ = true;
  const auto done = qScopeGuard([this] { remapping_ = false; });
  hide();
  // A new window of the window system's, at the program's place: a window
  // manager that framed the old one may keep it where it had put the frame.
  destroy();
  Show();
}

void Form::StandsAt(QPoint origin) {
  QWindow* window = windowHandle();
  if (!window || !isWindow() || !isVisible() || window->geometry().topLeft() == origin) return;
  // Counted where the program just put it: the window system has not taken
  // that place yet.
  const QMargins frame = window->frameMargins();
  if (window->geometry().topLeft() - QPoint(frame.left(), frame.top()) == placed_) return;
  // Told where it is: a move there (to where it stands already).
  const QPoint framed = origin - QPoint(frame.left(), frame.top());
  if (pos() != framed)
    move(framed);
  else
    window->setPosition(origin);
}

void Form::Close() { close(); }

// ---- region

void Form::SetRegion(const QRegion& region) {
  if (region.isEmpty()) return;
  setMask(region);
}

void Form::ClearRegion() { clearMask(); }

QRegion Form::RegionOfRects(const QList<QRect>& rects) {
  QRegion r;
  for (const QRect& rect : rects)
    if (rect.isValid()) r += rect;
  return r;
}

QRegion Form::RegionOfOpaquePixels(const QImage& picture) {
  if (picture.isNull()) return {};
  if (!picture.hasAlphaChannel()) return QRegion(picture.rect());
  return QRegion(QBitmap::fromImage(picture.createAlphaMask()));
}

QRegion Form::RegionWithoutColour(const QImage& picture, QRgb colour) {
  if (picture.isNull()) return {};
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  // The mask marks the pixels of the colour; as a bitmap those are the ones left out.
  const QImage keyed = rgb.createMaskFromColor(qRgb(qRed(colour), qGreen(colour), qBlue(colour)),
                                               Qt::MaskInColor);
  return QRegion(QBitmap::fromImage(keyed));
}

// ---- events

void Form::runFirstActivation() {
  if (firstDone_ || firstRunning_ || firstBlocked_) return;
  firstPending_ = false;  // this show or activation is served
  firstRunning_ = true;
  firstDone_ = guard([this] { firstActivation(); });
  firstRunning_ = false;
  // After a failure the work waits for the next show or for a new activation,
  // not for the activation that belongs to the same show.
  firstBlocked_ = !firstDone_;
}

bool Form::event(QEvent* e) {
  // Mapped again where it reaches a screen, the window was never hidden for
  // the program: a window's own show and hide handlers (which reset what it
  // holds) do not run, only the form's look at its place.
  if (remapping_ && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) {
    if (e->type() == QEvent::Show) Form::showEvent(static_cast<QShowEvent*>(e));
    return true;
  }
  const bool handled = QWidget::event(e);
  if (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Hide) firstBlocked_ = false;
  if (e->type() == QEvent::WindowActivate) {
    // A window manager that took this window on after its floating windows
    // were mapped may have put it above them: named again and raised, they
    // stay above it.
    announceFloatingWindows();
    runFirstActivation();
    guard([this] { FormActivate(); });
  }
  return handled;
}

void Form::applyTransientParent() {
  QWindow* own = windowHandle();
  if (!own || !floatsOver_) return;
  floatsOver_->winId();  // the owner needs a window of its own to be named
  if (own->transientParent() != floatsOver_->windowHandle())
    own->setTransientParent(floatsOver_->windowHandle());
}

// A window manager reads the owner of a window when it takes the window on;
// an owner it does not know yet (shown after its floating windows, as the
// viewer shows its bars while it is being shown itself) leaves the floating
// window an ordinary one. Once the owner is mapped, each floating window over
// it names it again (X11 only; elsewhere there is nothing to tell).
void Form::announceFloatingWindows() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection() || !isVisible() || !isWindow()) return;
  const xcb_window_t owner = xcb_window_t(winId());
  bool told = false;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* floating = qobject_cast<Form*>(w);
    if (!floating || floating->floatsOver_ != this || !floating->isVisible()) continue;
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, xcb_window_t(floating->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    floating->BringToFront();
    told = true;
  }
  if (told) xcb_flush(x11->connection());
}

// X11: a window that never takes the focus offers the window manager no
// focus of its own either (ICCCM's "no input" model: no WM_TAKE_FOCUS, which
// Qt offers every window). A window manager would otherwise count it as one
// that takes the focus when it maps it, and put a full-screen window it
// floats over below the desktop's panels for it (xfwm4).
void Form::refuseFocusProtocol() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || !windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) || !internalWinId()) return;
  const auto atom = [c](const char* name) {
    auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return a;
  };
  const xcb_atom_t protocols = atom("WM_PROTOCOLS");
  const xcb_atom_t takeFocus = atom("WM_TAKE_FOCUS");
  const xcb_window_t window = xcb_window_t(internalWinId());
  auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, window, protocols, XCB_ATOM_ATOM, 0, 64), nullptr);
  if (!reply) return;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
  const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
  QList<xcb_atom_t> kept;
  for (int k = 0; k < count; ++k)
    if (atoms[k] != takeFocus) kept.append(atoms[k]);
  if (kept.size() != count)
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, uint32_t(kept.size()),
                        kept.constData());
  free(reply);
}

void Form::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (e->spontaneous()) return;
  // Before the window is mapped: a window placed out of sight (or set
  // aside) is not.
  setAttribute(Qt::WA_DontShowOnScreen, !reachesScreen() || aside_);
  placed_ = pos();
  refuseFocusProtocol();
  // Shown while its owner is being shown (before the owner's own map
  // request): mapped after the owner, from the event loop. A window manager
  // that takes a floating window on before its owner may keep it hidden
  // while the owner is active (KWin) or put it apart from the owner (weston).
  if (floatsOver_ && !testAttribute(Qt::WA_DontShowOnScreen) && floatsOver_->isVisible() &&
      !floatsOver_->testAttribute(Qt::WA_DontShowOnScreen) &&
      !(floatsOver_->windowHandle() && floatsOver_->windowHandle()->isVisible())) {
    setAttribute(Qt::WA_DontShowOnScreen, true);
    if (!remapPending_) {
      remapPending_ = true;
      QTimer::singleShot(0, this, [this] { mapOnScreen(); });
    }
  }
  if (remapping_) return;
  // Before the window is mapped: the window manager reads its owner then.
  applyTransientParent();
  // After this window's own map request has gone out.
  QTimer::singleShot(0, this, [this] { announceFloatingWindows(); });
  guard([this] { FormShow(); });
  if (!firstDone_ && !firstPending_) {
    firstPending_ = true;
    QTimer::singleShot(0, this, [this] {
      if (!firstPending_) return;
      firstPending_ = false;
      if (isVisible()) runFirstActivation();
    });
  }
}

void Form::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (!e->spontaneous()) {
    placed_ = pos();
    followPlace();
  } else if (isVisible() && testAttribute(Qt::WA_DontShowOnScreen) && pos() != placed_) {
    // A window manager that had the window when the program moved it out of
    // sight answered with a place of its own: the program's place stays.
    move(placed_);
  }
}

void Form::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!e->spontaneous()) followPlace();
}

void Form::closeEvent(QCloseEvent* e) {
  if (DesktopWatch::closeAsked(this, e) && (!isEnabled() || desktopClose_)) {
    e->ignore();
    // After the close request has returned: the command may close windows.
    if (isEnabled()) QTimer::singleShot(0, this, [command = desktopClose_] { guard(command); });
    return;
  }
  TCloseAction action = caHide;
  if (!guard([&] { FormClose(action); })) {
    e->ignore();  // a failing close handler keeps the window open
    return;
  }
  switch (action) {
    case caNone: e->ignore(); break;
    case caMinimize:
      e->ignore();
      showMinimized();
      break;
    case caHide:
    case caFree:  // windows live until the program ends: freeing is hiding
      e->accept();
      break;
  }
}
