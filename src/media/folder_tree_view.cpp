#include "media/folder_tree_view.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMouseEvent>

#include "platform/error.h"

FolderTreeView::FolderTreeView(QWidget* parent, const QString& name)
    : QTreeView(parent), model_(new QFileSystemModel(this)) {
  setObjectName(name);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(QDir::rootPath());
  setModel(model_);
  for (int column = 1; column < model_->columnCount(); ++column) hideColumn(column);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setItemsExpandable(true);
}

void FolderTreeView::openAt(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) throw Error(QStringLiteral("Invalid path - %1").arg(folder));
  const QModelIndex index = model_->index(info.absoluteFilePath());
  if (!index.isValid()) throw Error(QStringLiteral("Invalid path - %1").arg(folder));
  setCurrentIndex(index);
  scrollTo(index);
  expand(index);
}

QString FolderTreeView::selectedFolder() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? model_->filePath(current) : QString();
}

void FolderTreeView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) setCurrentIndex(index);
    return;
  }
  QTreeView::mousePressEvent(event);
}

void FolderTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  emit folderChanged();
}
