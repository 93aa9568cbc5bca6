/*
 * Finds a window's actions by object name and makes a missing one as the window's child, so that
 * later lookups find it.
 */
#include "editing/menu_items.h"

#include <QAction>
#include <QWidget>

namespace MenuItems {

QAction* find(const QObject* window, const QString& name) {
  return window ? window->findChild<QAction*>(name) : nullptr;
}

QAction* ensure(QWidget* window, const char* name, const QString& caption, bool autoCheck) {
  const QString n = QString::fromLatin1(name);
  if (QAction* existing = find(window, n)) return existing;
  auto* item = new QAction(caption, window);
  // find() matches on this name; without it a repeated call would make another item.
  item->setObjectName(n);
  item->setCheckable(autoCheck);
  return item;
}

}  // namespace MenuItems
