#include "platform/box_titles.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>
#include <QWidget>

namespace BoxTitles {

namespace {

QString& albumName() {
  static QString name;
  return name;
}

// The title a window of the program shows: an empty one is the program's
// name (Qt's X11 platform gives it that).
QString shownTitle(const QWidget* w) {
  return w->windowTitle().isEmpty() ? QCoreApplication::applicationName() : w->windowTitle();
}

bool carried(const QString& title) {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
    if (shownTitle(w) == title) return true;
  }
  return false;
}

}  // namespace

void setAlbumName(const QString& name) { albumName() = name; }

QString titleFor(const QString& caption) {
  const QString program = QCoreApplication::applicationName();
  if (!caption.isEmpty() && caption != program) return caption;
  for (const QString& title : {albumName(), program})
    if (!title.isEmpty() && !carried(title)) return title;
  return program;
}

int roomFor(const QString& title) {
  // The desktop's title font is its own: a bold face a quarter larger, and the
  // room of an icon and three buttons.
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) * 5 / 4 + 200;
}

void keepRoom(QDialog& dialog) {
  const int room = roomFor(dialog.windowTitle());
  // A message box sizes itself to its layout when it shows: the room goes in
  // as a row of its own.
  if (qobject_cast<QMessageBox*>(&dialog)) {
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
      grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                    std::max(1, grid->columnCount()));
    return;
  }
  // An input box lays itself out (when first asked for its size) in a column
  // whose size binds the box: the column is given the width.
  (void)dialog.sizeHint();
  if (auto* column = qobject_cast<QBoxLayout*>(dialog.layout())) {
    if (column->direction() == QBoxLayout::TopToBottom || column->direction() == QBoxLayout::BottomToTop) {
      column->addStrut(room);
      return;
    }
  }
  dialog.setMinimumWidth(std::max(dialog.minimumWidth(), room));
}

}  // namespace BoxTitles
