#include "album_files/small_read_wait.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include "album_files/slow_read_note.h"

namespace SmallReadWait {

namespace {
// Notes shown in a window of their own, by id (negative ids).
QLabel* t_ownNote = nullptr;
}  // namespace

bool onGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread() && qobject_cast<const QApplication*>(app);
}

int showNote(const QString& path) {
  QWidget* window = QApplication::activeWindow();
  if (!window) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      window = w;
      break;
    }
  }
  if (window) {
    const int id = SlowReadNote::show(window, path);
    // Painted now: the GUI thread goes on waiting.
    window->repaint();
    return id;
  }
  // No window of the program yet (the start reads its project file first).
  if (t_ownNote) return 0;
  t_ownNote = new QLabel(QStringLiteral("正在读取“%1”……").arg(QDir::toNativeSeparators(path)));
  t_ownNote->setObjectName(QStringLiteral("SlowReadNote"));
  t_ownNote->setTextFormat(Qt::PlainText);
  t_ownNote->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  t_ownNote->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; border: 1px solid gray; padding: 6px;"));
  t_ownNote->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    t_ownNote->move(screen->geometry().center() - t_ownNote->rect().center());
  t_ownNote->show();
  t_ownNote->repaint();
  return -1;
}

void endNote(int id) {
  if (id > 0) {
    SlowReadNote::end(id);
  } else if (id < 0 && t_ownNote) {
    delete t_ownNote;
    t_ownNote = nullptr;
  }
}

}  // namespace SmallReadWait
