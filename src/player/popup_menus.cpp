/*
 * Remembers which context menus may open and attaches them to controls; the switch is looked up at
 * each request, so setAutoPopup also works after attach.
 */
#include "player/popup_menus.h"

#include <QMenu>
#include <QSet>
#include <QWidget>

namespace PopupMenus {

namespace {
QSet<QString>& enabled() {
  static QSet<QString> set;
  return set;
}
QString id(const QString& window, const QString& menu) { return window + QLatin1Char('.') + menu; }
}  // namespace

void setAutoPopup(const QString& window, const QString& menu, bool on) {
  if (on)
    enabled().insert(id(window, menu));
  else
    enabled().remove(id(window, menu));
}

bool autoPopup(const QString& window, const QString& menu) {
  return enabled().contains(id(window, menu));
}

void reset() { enabled().clear(); }

void attach(QWidget* control, QMenu* menu, const QString& window, const QString& menuName) {
  if (!control || !menu) return;
  // Without this policy Qt does not emit the signal connected below.
  control->setContextMenuPolicy(Qt::CustomContextMenu);
  // With menu as the context object, the connection ends when the menu is destroyed.
  QObject::connect(control, &QWidget::customContextMenuRequested, menu, [control, menu, window, menuName](QPoint p) {
    if (autoPopup(window, menuName)) menu->popup(control->mapToGlobal(p));
  });
}

}  // namespace PopupMenus
