/*
 * Keeps two copies of the same entries in step: the list box the user sees and the memo that
 * existing() and write() read. Row n of the list is line n of the memo, so load(), addPicked(),
 * removeRow() and clear() each change both. Files are tested again when entries are counted or
 * written, so one deleted while the dialog is open drops out then.
 */
#include "dialogs/stored_file_list.h"

#include <QListWidget>

#include "album_files/ini_file.h"
#include "editing/import_check.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/hints.h"
#include "platform/memo.h"
#include "platform/open_dialog.h"
#include "player/main_window.h"
#include "player/playback_context.h"

namespace {

// A damaged file must not make the load walk for ever.
constexpr int kMaxEntries = 10000;

}  // namespace

StoredFileList::StoredFileList(QWidget* dialog, QWidget* box, const QRect& at, const QString& hint,
                               std::function<void()> selectionChanged)
    : QObject(dialog) {
  list_ = new QListWidget(box);
  list_->setObjectName(QStringLiteral("ListBox1"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setGeometry(at);
  Hints::setText(list_, hint);
  mirror_ = new Memo(dialog, QStringLiteral("Memo1"));
  mirror_->hide();
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [changed = std::move(selectionChanged)] { guard([&] { changed(); }); });
}

int StoredFileList::load(const IniFile& file, const QString& section, const QString& prefix, int first, int count) {
  // A negative count becomes 0, so the loop does not run and the list ends up empty.
  const int walked = qBound(0, count, kMaxEntries);
  QStringList entries;
  for (int k = first; k < first + walked; ++k) {
    const QString stored = file.ReadString(section, prefix + QString::number(k), QString());
    if (Playback::mediaExists(stored)) entries << stored;
  }
  list_->clear();
  list_->addItems(entries);
  mirror_->setLines(entries);
  // Returns keys walked, not rows kept: a count of 5 with one file missing gives 4 rows and
  // returns 5.
  return walked;
}

int StoredFileList::selectedRow() const {
  const QList<QListWidgetItem*> selected = list_->selectedItems();
  return selected.isEmpty() ? -1 : list_->row(selected.first());
}

bool StoredFileList::addPicked(OpenDialog* picker, Edit* picked, const QString& kind, const QString& filter) {
  if (Form3) Form3->Edit10->setText(kind);
  // Cleared so that a name left from an earlier pick cannot pass for this one.
  picker->FileName.clear();
  picker->InitialDir = Playback::programFolder();
  picker->Filter = filter;
  if (!picker->Execute()) return false;
  picked->setText(picker->FileName);
  if (picked->text().isEmpty() || !Form3) return false;
  // Answers through the same field, so the text must be read again afterwards.
  Form3->Button9Click();
  // Empty: the user declined the copy (or it came out short); nothing is added.
  if (picked->text().isEmpty()) return false;
  const QString stored = ImportCheck(Playback::mediaBase()).storedForm(picked->text());
  if (stored.isEmpty()) return false;
  list_->addItem(stored);
  mirror_->addLine(stored);
  return true;
}

void StoredFileList::removeRow(int row) {
  // takeItem() gives up ownership of the item, so it has to be deleted here.
  delete list_->takeItem(row);
  QStringList lines = mirror_->lines();
  if (row < lines.size()) lines.removeAt(row);
  mirror_->setLines(lines);
  // Qt may make a neighbouring row current after a removal; both calls undo that.
  list_->setCurrentRow(-1);
  list_->clearSelection();
}

void StoredFileList::clear() {
  list_->clear();
  mirror_->clear();
}

int StoredFileList::existing() const {
  int count = 0;
  for (const QString& line : mirror_->lines())
    if (Playback::mediaExists(line)) ++count;
  return count;
}

// A skipped line does not use up a number: with next 1, end 4 and the second of three files
// missing, keys 1 and 2 are written and 3 is returned. Keys from the returned number on are left
// as they were.
int StoredFileList::write(IniFile& file, const QString& section, const QString& prefix, int next, int end) const {
  for (const QString& line : mirror_->lines()) {
    if (next >= end) break;
    if (!Playback::mediaExists(line)) continue;
    file.WriteString(section, prefix + QString::number(next), line);
    ++next;
  }
  return next;
}
