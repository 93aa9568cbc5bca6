/*
 * Keeps the chosen folder as a cleaned absolute path and the tree's selection in step with it.
 * SetDirectory and SetDrive store a path and then try to show it; currentChanged stores the folder
 * picked in the tree. The tree may not be made or read yet, so showChosen returns quietly when it
 * can't find the folder and runs again once the tree is made and after each folder loaded on the
 * way to the choice.
 */
#include "platform/directory_list_box.h"
#include "platform/path_within.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStorageInfo>

namespace {
QString cleanFolder(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }
}  // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent, const QString& name)
    : FolderTree(parent, name, QStringLiteral("/")) {
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &FolderTree::foldersMade, this, [this] {
    // The model reads folders in the background: once the chosen folder's
    // parents are read, show it.
    connect(folders(), &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
      if (!directory_.isEmpty() && PathWithin(cleanFolder(loaded), directory_)) showChosen();
    });
    showChosen();
  });
}

void DirectoryListBox::showChosen() {
  const QFileSystemModel* model = madeFolders();
  if (!model || directory_.isEmpty()) return;
  const QModelIndex index = model->index(directory_);
  if (!index.isValid()) return;
  // setCurrentIndex calls currentChanged before it returns; the flag keeps that call from being
  // taken as a new choice.
  setting_ = true;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) expand(up);
  setCurrentIndex(index);
  scrollTo(index);
  setting_ = false;
}

void DirectoryListBox::showDrive(const QString& root) {
  setShownRoot(cleanFolder(root));
  Q_EMIT driveChanged();
}

void DirectoryListBox::SetDrive(const QString& root) {
  if (!QFileInfo(root).isDir()) return;
  showDrive(root);
  SetDirectory(Drive());
}

void DirectoryListBox::SetDirectory(const QString& folder) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  const QString path = cleanFolder(folder);
  // The volume is looked up only for a path outside the shown root. driveChanged() then goes out
  // while directory_ still holds the old folder.
  if (Drive().isEmpty() || !PathWithin(Drive(), path)) {
    const QString root = QStorageInfo(path).rootPath();
    showDrive(root.isEmpty() ? QStringLiteral("/") : root);
  }
  // Compared before directory_ is overwritten; choosing the same folder again shows it without
  // emitting changed().
  const bool moved = path != directory_;
  directory_ = path;
  showChosen();
  if (moved) Q_EMIT changed();
}

void DirectoryListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  const QFileSystemModel* model = madeFolders();
  if (setting_ || !model || !current.isValid()) return;
  const QString path = cleanFolder(model->filePath(current));
  if (path == directory_) return;
  directory_ = path;
  Q_EMIT changed();
}
