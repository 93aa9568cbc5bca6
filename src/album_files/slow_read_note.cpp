#include "album_files/slow_read_note.h"

#include <QDir>
#include <algorithm>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace SlowReadNote {

namespace {

struct Read {
  QPointer<QWidget> window;
  QString line;
};

QHash<int, Read>& reads() {
  static QHash<int, Read> r;
  return r;
}

QHash<QWidget*, QPointer<QLabel>>& notes() {
  static QHash<QWidget*, QPointer<QLabel>> n;
  return n;
}

// The note of `window` made to say what is read on it now, or gone.
void update(QWidget* window) {
  QStringList lines;
  for (const Read& r : std::as_const(reads()))
    if (r.window == window && !lines.contains(r.line)) lines << r.line;
  QPointer<QLabel>& note = notes()[window];
  if (lines.isEmpty()) {
    delete note;
    notes().remove(window);
    return;
  }
  if (!note) {
    note = new QLabel(window);
    note->setObjectName(QStringLiteral("SlowReadNote"));
    note->setTextFormat(Qt::PlainText);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->setStyleSheet(QStringLiteral("background: #ffffe1; color: black; border: 1px solid gray; padding: 2px;"));
  }
  note->setText(lines.join(QLatin1Char('\n')));
  note->adjustSize();
  note->move(4, std::max(0, window->height() - note->height() - 4));
  note->show();
  note->raise();
}

}  // namespace

int show(QObject* near, const QString& path) {
  auto* widget = qobject_cast<QWidget*>(near);
  if (!widget) return 0;
  static int last = 0;
  const int id = ++last;
  QWidget* window = widget->window();
  reads().insert(id, {window, QStringLiteral("正在读取“%1”……").arg(QDir::toNativeSeparators(path))});
  update(window);
  return id;
}

void end(int id) {
  const auto it = reads().constFind(id);
  if (it == reads().cend()) return;
  const QPointer<QWidget> window = it->window;
  reads().erase(it);
  if (window) update(window);
}

QStringList shown() {
  QStringList out;
  for (const QPointer<QLabel>& note : std::as_const(notes()))
    if (note && !note->isHidden()) out += note->text().split(QLatin1Char('\n'));
  return out;
}

}  // namespace SlowReadNote
