#include "platform/dialog_stacking.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/caption_bar.h"

namespace DialogStacking {

namespace {

// A window of the program's own, not a menu, tool tip or the like.
bool ordinaryWindow(const QWidget* w) {
  if (!w || !w->isWindow()) return false;
  switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

bool modalDialog(const QWidget* w) { return qobject_cast<const QDialog*>(w) && w->isModal(); }

bool staysOnTop(const QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

bool dialog(const QWidget* w) {
  return modalDialog(w) || w->windowType() == Qt::Dialog ||
         w->findChild<CaptionBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void removeFrom(QList<QPointer<QWidget>>& list, const QWidget* w) {
  list.removeIf([w](const QPointer<QWidget>& p) { return !p || p == w; });
}

class Watcher : public QObject {
 public:
  QWidget* owner() const {
    QWidget* active = QApplication::activeWindow();
    if (usable(active)) return active;
    for (auto it = shown_.crbegin(); it != shown_.crend(); ++it)
      if (usable(*it)) return *it;
    return nullptr;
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate) return false;
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!ordinaryWindow(w)) return false;
    if (type == QEvent::Hide) {
      removeFrom(modal_, w);
      return false;
    }
    if (type == QEvent::WindowActivate) {
      removeFrom(shown_, w);
      shown_.append(w);
      return false;
    }
    // Sent before the window is mapped: it is activated once it is mapped
    // (without a window manager nothing else would activate it).
    if (!event->spontaneous() && dialog(w)) w->activateWindow();
    if (modalDialog(w)) {
      // Sent before the window is mapped: the window manager reads the state then.
      if (QWindow* handle = w->windowHandle(); handle && !(handle->flags() & Qt::WindowStaysOnTopHint))
        handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
      removeFrom(modal_, w);
      modal_.append(w);
    }
    toFront(w);
    return false;
  }

 private:
  static bool usable(const QWidget* w) {
    return ordinaryWindow(w) && w->isVisible() && w->isEnabled() && !w->isMinimized();
  }

  void restack() {
    restackPending_ = false;
    if (coverTopmost_) {
      coverTopmost_ = false;
      const QList<QPointer<QWidget>> order = shown_;
      for (const QPointer<QWidget>& w : order)
        if (w && w->isVisible() && staysOnTop(w) && !modalDialog(w)) w->raise();
    }
    for (const QPointer<QWidget>& dialog : modal_)
      if (dialog && dialog->isVisible()) dialog->raise();
  }

  QList<QPointer<QWidget>> shown_;  // the order they were shown, activated or brought up in, last on top
  QList<QPointer<QWidget>> modal_;  // open modal dialogs, the first opened first
  bool restackPending_ = false;
  bool coverTopmost_ = false;
};

QPointer<Watcher> watcher;

}  // namespace

void watch() {
  if (watcher || !qApp) return;
  watcher = new Watcher;
  watcher->setParent(qApp);
  qApp->installEventFilter(watcher);
}

void broughtToFront(QWidget* window) {
  watch();
  if (watcher) watcher->toFront(window);
}

QWidget* owner() {
  watch();
  return watcher ? watcher->owner() : QApplication::activeWindow();
}

}  // namespace DialogStacking
