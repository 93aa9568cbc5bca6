#include "platform/desktop_close.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace DesktopClose {

namespace {

// The window whose close request() is making now.
QPointer<QWindow> requesting;

bool closeKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_F4 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

// A window the window manager could close: not a popup menu or a tool tip.
bool closable(const QWindow* window) {
  if (!window->isTopLevel()) return false;
  switch (window->type()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

// Sees a key before any widget of the window does (the window gets it first).
class CloseKey : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* window = static_cast<QWindow*>(watched);
    if (!closeKey(key) || !closable(window)) return false;
    // A key held down closes once.
    if (!key->isAutoRepeat()) request(window);
    return true;
  }
};

QPointer<CloseKey> closeKeyFilter;

}  // namespace

void watch() {
  if (closeKeyFilter || !qApp) return;
  closeKeyFilter = new CloseKey;
  closeKeyFilter->setParent(qApp);
  qApp->installEventFilter(closeKeyFilter);
}

void request(QWindow* window) {
  if (!window || !window->isTopLevel() || requesting) return;
  requesting = window;
  window->close();
  requesting = nullptr;
}

bool asked(const QWidget* window, const QCloseEvent* event) {
  if (event->spontaneous()) return true;
  return requesting && window && window->windowHandle() == requesting;
}

}  // namespace DesktopClose
