#pragma once
// A tree of folders (folders only, one column, no header) over a file-system
// model that is made only when the tree first shows or code first needs it:
// a file-system model starts a thread that reads and watches folders and
// fetches their icons, which a window that is never shown has no use for.
// Until then the tree has no model; the folder the model reads from and the
// folder the tree shows as its root are kept and applied when it is made.
#include <QTreeView>

class QFileSystemModel;

class FolderTree : public QTreeView {
  Q_OBJECT
 public:
  // `rootPath`: where the model reads from (QFileSystemModel::setRootPath).
  FolderTree(QWidget* parent, const QString& name, const QString& rootPath);

  // The model, made now when it is not made yet.
  QFileSystemModel* folders();
  // The model when made, else null.
  const QFileSystemModel* madeFolders() const { return folders_; }

  void setRootPath(const QString& path);
  // The folder shown as the tree's root (its parents hidden); empty: the
  // model's own root.
  void setShownRoot(const QString& folder);
  const QString& shownRoot() const { return shownRoot_; }

 Q_SIGNALS:
  // Once, right after the model is made and set on the tree.
  void foldersMade();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString rootPath_;
  QString shownRoot_;
  QFileSystemModel* folders_ = nullptr;
};
