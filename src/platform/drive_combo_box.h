#pragma once
// The drive combo box: the mounted volumes of the machine (QStorageInfo), by
// their root folders. Linked to a folder list box, choosing a volume shows that
// volume's folder tree, and the box follows the list's volume.
#include <QComboBox>

class DirectoryListBox;

class DriveComboBox : public QComboBox {
  Q_OBJECT
 public:
  DriveComboBox(QWidget* parent, const QString& name);

  // The root folder of the chosen volume.
  QString Drive() const;
  // Lists the mounted volumes again.
  void Refresh();
  void SetDirList(DirectoryListBox* list);

 private:
  void follow();
  DirectoryListBox* list_ = nullptr;
};
