#pragma once
// The folder tree of the picture manager's path window and the converter's
// save-path window (their ShellTreeView1): folders only, from the file
// system's root, one column, no root lines; a right click selects too. The
// tree is read when it first shows or is opened at a folder (FolderTree).
#include "platform/folder_tree.h"

class FolderTreeView : public FolderTree {
  Q_OBJECT
 public:
  FolderTreeView(QWidget* parent, const QString& name);

  // Opens the tree at a folder and selects it. A folder that does not exist
  // throws Error("Invalid path - <folder>") and the tree stays as it was.
  void openAt(const QString& folder);
  // The selected folder (absolute); empty when none is selected.
  QString selectedFolder() const;

 Q_SIGNALS:
  void folderChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};
