#include "platform/dialog_stacking.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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
    removeFrom(shown_, w);
    shown_.append(w);
    if (type == QEvent::Show) shown(w);
    return false;
  }

 private:
  static bool usable(const QWidget* w) {
    return ordinaryWindow(w) && w->isVisible() && w->isEnabled() && !w->isMinimized();
  }

  void shown(QWidget* w) {
    if (modalDialog(w)) {
      // Sent before the window is mapped: the window manager reads the state then.
      if (QWindow* handle = w->windowHandle(); handle && !(handle->flags() & Qt::WindowStaysOnTopHint))
        handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
      removeFrom(modal_, w);
      modal_.append(w);
      return;
    }
    if (modal_.isEmpty() || raisePending_) return;
    // After the window's own show and raise have run.
    raisePending_ = true;
    QTimer::singleShot(0, this, [this] {
      raisePending_ = false;
      for (const QPointer<QWidget>& dialog : modal_)
        if (dialog && dialog->isVisible()) dialog->raise();
    });
  }

  QList<QPointer<QWidget>> shown_;  // the order they were shown or activated in, last on top
  QList<QPointer<QWidget>> modal_;  // open modal dialogs, the first opened first
  bool raisePending_ = false;
};

QPointer<Watcher> watcher;

}  // namespace

void watch() {
  if (watcher || !qApp) return;
  watcher = new Watcher;
  watcher->setParent(qApp);
  qApp->installEventFilter(watcher);
}

QWidget* owner() {
  watch();
  return watcher ? watcher->owner() : QApplication::activeWindow();
}

}  // namespace DialogStacking
