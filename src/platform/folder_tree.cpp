/*
 * Makes the file-system model on the first folders() call, by showEvent() at the latest; until
 * then the setters only store their paths.
 */
#include "platform/folder_tree.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>

FolderTree::FolderTree(QWidget* parent, const QString& name, const QString& rootPath)
    : QTreeView(parent), rootPath_(rootPath) {
  setObjectName(name);
  header()->hide();
}

QFileSystemModel* FolderTree::folders() {
  if (folders_) return folders_;
  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folders_->setReadOnly(true);
  folders_->setRootPath(rootPath_);
  setModel(folders_);
  // After setModel(): before it the header has no columns to hide.
  for (int column = 1; column < folders_->columnCount(); ++column) hideColumn(column);
  if (!shownRoot_.isEmpty()) setRootIndex(folders_->index(shownRoot_));
  // Last, so a slot that calls folders() gets the finished model.
  Q_EMIT foldersMade();
  return folders_;
}

void FolderTree::setRootPath(const QString& path) {
  rootPath_ = path;
  if (folders_) folders_->setRootPath(path);
}

void FolderTree::setShownRoot(const QString& folder) {
  shownRoot_ = folder;
  if (folders_) setRootIndex(folders_->index(folder));
}

void FolderTree::showEvent(QShowEvent* event) {
  folders();
  QTreeView::showEvent(event);
}
