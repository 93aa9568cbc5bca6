#pragma once
// The folder list box: the folder tree of one drive (here: one mounted volume)
// with its chosen folder, Directory. Folders only. Choosing a folder with the
// mouse or the keys, or setting Directory, emits changed(); a Directory on
// another volume moves the tree to that volume and emits driveChanged().
// The chosen folder and drive are kept by name: the tree itself is read when
// the list first shows (FolderTree).
#include "platform/folder_tree.h"

class DirectoryListBox : public FolderTree {
  Q_OBJECT
 public:
  DirectoryListBox(QWidget* parent, const QString& name);

  // The chosen folder (absolute, without a trailing separator but for "/").
  QString Directory() const { return directory_; }
  // Chooses an existing folder; anything else leaves the choice as it is.
  void SetDirectory(const QString& folder);

  // The root of the volume the tree shows.
  QString Drive() const { return shownRoot(); }
  // Shows the tree of the volume at root and chooses its root folder.
  void SetDrive(const QString& root);

 Q_SIGNALS:
  void changed();
  void driveChanged();

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void showDrive(const QString& root);
  // Opens the tree down to the chosen folder and selects it, once the tree
  // is made and has read the folders on the way.
  void showChosen();
  QString directory_;
  bool setting_ = false;
};
