/*
 * Lists the mounted volumes by root folder, which is both the text and the data of an item, and
 * keeps the choice in step with a linked folder list. A pick goes to the list's SetDrive, and its
 * driveChanged comes back through follow.
 */
#include "platform/drive_combo_box.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "platform/directory_list_box.h"

DriveComboBox::DriveComboBox(QWidget* parent, const QString& name) : QComboBox(parent) {
  setObjectName(name);
  Refresh();
  // activated comes only from the user's choice, so setCurrentIndex in follow doesn't call
  // SetDrive again.
  connect(this, &QComboBox::activated, this, [this](int) {
    if (list_) list_->SetDrive(Drive());
  });
}

QString DriveComboBox::Drive() const { return currentData().toString(); }

void DriveComboBox::Refresh() {
  const QString chosen = Drive();
  QStringList roots;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady() && QFileInfo(v.rootPath()).isDir() && !roots.contains(v.rootPath()))
      roots << v.rootPath();
  std::sort(roots.begin(), roots.end());
  clear();
  for (const QString& root : roots) addItem(root, root);
  const int index = findData(chosen);
  if (index >= 0) setCurrentIndex(index);
}

void DriveComboBox::SetDirList(DirectoryListBox* list) {
  list_ = list;
  if (!list_) return;
  connect(list_, &DirectoryListBox::driveChanged, this, [this] { follow(); });
  follow();
}

void DriveComboBox::follow() {
  if (!list_ || list_->Drive().isEmpty()) return;
  int index = findData(list_->Drive());
  // A root not listed is appended unsorted: after three items it gets index 3.
  if (index < 0) {
    addItem(list_->Drive(), list_->Drive());
    index = count() - 1;
  }
  setCurrentIndex(index);
}
