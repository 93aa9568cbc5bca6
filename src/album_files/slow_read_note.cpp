/*
 * Keeps a table of running reads and saves by id, and a table of one label per window. update()
 * builds a label's text anew from the first table, so no separate count has to be kept right.
 * Adding an entry runs refresh(), which also drops entries no longer wanted; end() updates just
 * its own window. Neither table has a lock, so everything must run on one thread.
 */
#include "album_files/slow_read_note.h"

#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <algorithm>

namespace SlowReadNote {

namespace {

struct Read {
  QPointer<QWidget> window;
  QPointer<QObject> box;
  QString path;
  std::function<bool()> wanted;
  bool saving = false;

  // The guarded pointers turn null when the box or window is destroyed, so an entry may outlive
  // both; a missing `wanted` counts as yes.
  bool stillWanted() const { return box && window && (!wanted || wanted()); }
};

QHash<int, Read>& reads() {
  static QHash<int, Read> r;
  return r;
}

QHash<QWidget*, QPointer<QLabel>>& notes() {
  static QHash<QWidget*, QPointer<QLabel>> n;
  return n;
}

QString lineFor(const QSet<QString>& files, bool saving) {
  const QString doing = saving ? QStringLiteral("正在保存") : QStringLiteral("正在读取");
  if (files.size() == 1) return QStringLiteral("%1“%2”……").arg(doing, QFileInfo(*files.begin()).fileName());
  return QStringLiteral("%1 %2 个文件……").arg(doing).arg(files.size());
}

// The note of `window` made to say what it still waits for, or gone.
void update(QWidget* window) {
  // Sets, so a path counts once: 1.jpg read for two boxes and 2.jpg for one make 2 files.
  QSet<QString> files, saved;
  for (const Read& r : std::as_const(reads()))
    if (r.window == window) (r.saving ? saved : files).insert(r.path);
  // Adds an empty slot when there is none; remove() below takes it out again and leaves this
  // reference dangling, hence the return.
  QPointer<QLabel>& note = notes()[window];
  if ((files.isEmpty() && saved.isEmpty()) || !window) {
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
  QStringList lines;
  if (!saved.isEmpty()) lines << lineFor(saved, true);
  if (!files.isEmpty()) lines << lineFor(files, false);
  note->setText(lines.join(QStringLiteral("  ")));
  note->adjustSize();
  // Four pixels from the left and bottom edges: a window 300 high and a note 20 high give y = 276.
  note->move(4, std::max(0, window->height() - note->height() - 4));
  note->show();
  note->raise();
}

}  // namespace

namespace {
int add(QObject* box, const QString& path, std::function<bool()> wanted, bool saving) {
  auto* widget = qobject_cast<QWidget*>(box);
  if (!widget) return 0;
  static int last = 0;
  const int id = ++last;
  QWidget* window = widget->window();
  reads().insert(id, {window, box, path, std::move(wanted), saving});
  refresh();
  return id;
}
}  // namespace

int show(QObject* box, const QString& path, std::function<bool()> wanted) {
  return add(box, path, std::move(wanted), false);
}

int showSaving(QObject* box, const QString& path) { return add(box, path, {}, true); }

void end(int id) {
  const auto it = reads().constFind(id);
  // refresh() may have dropped the entry already.
  if (it == reads().cend()) return;
  const QPointer<QWidget> window = it->window;
  reads().erase(it);
  if (window) update(window);
}

void refresh() {
  QSet<QWidget*> windows;
  for (auto it = reads().begin(); it != reads().end();) {
    if (it->stillWanted()) {
      windows.insert(it->window);
      ++it;
    } else {
      if (it->window) windows.insert(it->window);
      it = reads().erase(it);
    }
  }
  // Collected before any update, because update() changes notes(). A key may be a destroyed
  // window's address; it is then only compared, and its slot removed.
  for (auto it = notes().begin(); it != notes().end(); ++it) windows.insert(it.key());
  for (QWidget* w : std::as_const(windows)) update(w);
}

QStringList shown() {
  QStringList out;
  for (const QPointer<QLabel>& note : std::as_const(notes()))
    if (note && !note->isHidden()) out << note->text();
  return out;
}

}  // namespace SlowReadNote
