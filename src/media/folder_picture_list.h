#pragma once
// The folder picture list (the viewer's FileListBox1, shared with the picture
// manager and the batch rename): the names of the picture files of one folder
// that match "*.jpg;*.bmp;*.ptt;" without regard to case, sorted by name
// without regard to case. Hidden files and folders are not listed.
//
// Paths are absolute and joined with exactly one separator: the root folder
// "/" and "x.jpg" give "/x.jpg". The process's current folder is never changed
// or read (a relative file name is taken as the caller gave it, relative to
// where the program was started).
#include <QObject>
#include <QString>
#include <QStringList>

class FolderPictureList : public QObject {
  Q_OBJECT
 public:
  explicit FolderPictureList(QObject* parent = nullptr, const QString& name = QStringLiteral("FileListBox1"));

  // The mask of the list.
  static const QString& Mask();
  // Whether a file name matches the mask.
  static bool matchesMask(const QString& name);
  // folder + "/" + name, one separator whatever the folder ends with.
  static QString join(const QString& folder, const QString& name);

  // Points the list at a file: its folder is read and the file becomes the
  // selected entry. A file the mask does not take becomes the only entry.
  // A missing file throws Error("Invalid file name - <path>") and the list
  // stays as it was.
  void setFileName(const QString& path);
  // Points the list at a folder (no entry selected). A missing folder throws
  // Error("Invalid directory name - <folder>") and the list stays as it was.
  void setFolder(const QString& folder);
  // Reads the folder again (the selection follows its name when it is still there).
  void reread();

  // The folder without a trailing separator ("/" for the root); empty before
  // the list was first pointed anywhere.
  const QString& folder() const { return folder_; }
  const QStringList& entries() const { return entries_; }
  int count() const { return int(entries_.size()); }
  bool isEmpty() const { return entries_.isEmpty(); }
  // Entry k; out of range throws Error("List index out of bounds (k)").
  QString entry(int index) const;
  // The full path of entry k (throws as entry()).
  QString path(int index) const;
  // Index of a name (exact, else without regard to case); -1 when missing.
  int indexOf(const QString& name) const;

  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int index);

  // Removes entry k from the list (not the file); throws as entry().
  void remove(int index);
  // Gives entry k another name in the list (not on disk); throws as entry().
  void rename(int index, const QString& newName);

 private:
  static QStringList read(const QString& folder);
  void checkIndex(int index) const;

  QString folder_;
  QStringList entries_;
  QString only_;  // a file the mask does not take, listed alone
  int itemIndex_ = -1;
};
