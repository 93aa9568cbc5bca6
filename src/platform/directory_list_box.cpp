#include "platform/directory_list_box.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStorageInfo>

namespace {
QString cleanFolder(const QString& folder) { return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); }

bool within(const QString& root, const QString& path) {
  if (root == QLatin1String("/")) return path.startsWith(QLatin1Char('/'));
  return path == root || path.startsWith(root + QLatin1Char('/'));
}
}  // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent, const QString& name)
    : QTreeView(parent), model_(new QFileSystemModel(this)) {
  setObjectName(name);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setReadOnly(true);
  model_->setRootPath(QStringLiteral("/"));
  setModel(model_);
  for (int c = 1; c < model_->columnCount(); ++c) hideColumn(c);
  header()->hide();
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The model reads folders in the background: once the chosen folder's parents
  // are read, show it.
  connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    if (directory_.isEmpty() || !within(cleanFolder(loaded), directory_)) return;
    const QModelIndex index = model_->index(directory_);
    if (!index.isValid()) return;
    setting_ = true;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) expand(up);
    setCurrentIndex(index);
    scrollTo(index);
    setting_ = false;
  });
}

void DirectoryListBox::showDrive(const QString& root) {
  drive_ = cleanFolder(root);
  setRootIndex(model_->index(drive_));
  Q_EMIT driveChanged();
}

void DirectoryListBox::SetDrive(const QString& root) {
  if (!QFileInfo(root).isDir()) return;
  showDrive(root);
  SetDirectory(drive_);
}

void DirectoryListBox::SetDirectory(const QString& folder) {
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  const QString path = cleanFolder(folder);
  if (drive_.isEmpty() || !within(drive_, path)) {
    const QString root = QStorageInfo(path).rootPath();
    showDrive(root.isEmpty() ? QStringLiteral("/") : root);
  }
  const bool moved = path != directory_;
  directory_ = path;
  const QModelIndex index = model_->index(path);
  setting_ = true;
  if (index.isValid()) {
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) expand(up);
    setCurrentIndex(index);
    scrollTo(index);
  }
  setting_ = false;
  if (moved) Q_EMIT changed();
}

void DirectoryListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  if (setting_ || !current.isValid()) return;
  const QString path = cleanFolder(model_->filePath(current));
  if (path == directory_) return;
  directory_ = path;
  Q_EMIT changed();
}
