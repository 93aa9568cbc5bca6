/*
 * Makes a folder tree that can be opened at a given folder and reports its selection. openAt() and
 * a mouse press both move the view's current index, the view answers with currentChanged(), and
 * that emits folderChanged(), so listeners need only ask selectedFolder() for the new path.
 */
#include "media/folder_tree_view.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMouseEvent>

#include "platform/error.h"

FolderTreeView::FolderTreeView(QWidget* parent, const QString& name)
    : FolderTree(parent, name, QDir::rootPath()) {
  setRootIsDecorated(true);
  setItemsExpandable(true);
}

void FolderTreeView::openAt(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) throw Error(QStringLiteral("Invalid path - %1").arg(folder));
  const QModelIndex index = folders()->index(info.absoluteFilePath());
  if (!index.isValid()) throw Error(QStringLiteral("Invalid path - %1").arg(folder));
  setCurrentIndex(index);
  scrollTo(index);
  expand(index);
}

QString FolderTreeView::selectedFolder() const {
  const QFileSystemModel* model = madeFolders();
  const QModelIndex current = currentIndex();
  return model && current.isValid() ? model->filePath(current) : QString();
}

void FolderTreeView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) setCurrentIndex(index);
    // The base handler is skipped, so a right press moves the selection and does nothing else of a
    // left click's work.
    return;
  }
  QTreeView::mousePressEvent(event);
}

void FolderTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  emit folderChanged();
}
