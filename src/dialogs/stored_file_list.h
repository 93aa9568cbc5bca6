#pragma once
// The list of album files a settings dialog edits (the background music, the
// page pictures, the changing picture's pictures): the list box the user sees
// (ListBox1), its hidden mirror (Memo1, one entry per line) and what those
// dialogs do with them: the stored entries loaded, a picked file added through
// the file import check, a row deleted, everything cleared, and the entries
// whose files exist written back, numbered without a gap. A missing file is
// left out wherever the list is read or written.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class Edit;
class IniFile;
class Memo;
class OpenDialog;
class QListWidget;
class QRect;
class QWidget;

class StoredFileList : public QObject {
  Q_OBJECT
 public:
  // ListBox1 in `box` at `at` with its hint (one row selected at most), and
  // the mirror, hidden, in `dialog`; `selectionChanged` runs, under the guard,
  // whenever the selection changes (by mouse or key).
  StoredFileList(QWidget* dialog, QWidget* box, const QRect& at, const QString& hint,
                 std::function<void()> selectionChanged);

  QListWidget* list() const { return list_; }
  Memo* mirror() const { return mirror_; }

  // The entries <prefix><first>.. (`count` of them, at most a bound: a stored
  // count is untrusted) of `section` whose files exist, in order, as the list
  // and its mirror. Returns how many keys it walked.
  int load(const IniFile& file, const QString& section, const QString& prefix, int first, int count);
  // The row selected now; -1 for none.
  int selectedRow() const;
  // The file import check of `kind` on a file the user picks with `picker`
  // (`filter`): the file goes through the dialog's hidden field `picked`
  // (TForm3.Button9Click reads and answers there), and its stored form joins
  // the list. False when nothing joined (cancelled, declined, refused).
  bool addPicked(OpenDialog* picker, Edit* picked, const QString& kind, const QString& filter);
  // The row and its mirror line go; no row is selected afterwards.
  void removeRow(int row);
  void clear();
  // How many entries have their file now.
  int existing() const;
  // The entries whose files exist as <prefix><next>.., while next < end.
  // Returns the next key number.
  int write(IniFile& file, const QString& section, const QString& prefix, int next, int end) const;

 private:
  QListWidget* list_;
  Memo* mirror_;
};
