// The folder list box and the drive combo box of the output dialog.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include "platform/directory_list_box.h"
#include "platform/drive_combo_box.h"

namespace folder_pickers_test {

// A folder list box in a window not yet shown, over a temporary folder
// holding "a/inner".
class DirectoryListBoxTest : public ::testing::Test {
 protected:
  DirectoryListBoxTest() {
    QDir(root).mkpath("a/inner");
    list.resize(300, 300);
  }
  QTemporaryDir dir;
  const QString root = QDir::cleanPath(dir.path());
  QWidget window;
  DirectoryListBox list{&window, "DirectoryListBox1"};
};

TEST_F(DirectoryListBoxTest, ChoosesFoldersByCodeAndByKeys) {
  window.show();
  QSignalSpy changed(&list, &DirectoryListBox::changed);

  list.SetDirectory(root + "/a/../");
  EXPECT_EQ(list.Directory(), root);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(list.Drive(), QDir::cleanPath(QStorageInfo(root).rootPath()));
  list.SetDirectory(root + "/missing");  // not a folder: the choice stays
  list.SetDirectory(QString());
  EXPECT_EQ(list.Directory(), root);
  EXPECT_EQ(changed.count(), 1);

  // The arrow key moves to the sub-folder once the tree has read it.
  auto* model = qobject_cast<QFileSystemModel*>(list.model());
  ASSERT_NE(model, nullptr);
  const QModelIndex here = model->index(root);
  list.expand(here);
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(here) == 1; }, 10000));
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(list.Directory(), root + "/a");
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(DirectoryListBoxTest, ReadsTheTreeOnlyOnceItsWindowShows) {
  QSignalSpy changed(&list, &DirectoryListBox::changed);
  // Chosen while its window is hidden: kept by name, no file-system model yet.
  list.SetDirectory(root + "/a");
  EXPECT_EQ(list.model(), nullptr);
  EXPECT_EQ(list.Directory(), root + "/a");
  EXPECT_EQ(list.Drive(), QDir::cleanPath(QStorageInfo(root).rootPath()));
  EXPECT_EQ(changed.count(), 1);

  // Shown, the tree opens at the chosen folder once it has read it; the keys
  // then move from there.
  window.show();
  auto* model = qobject_cast<QFileSystemModel*>(list.model());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(list.rootIndex(), model->index(list.Drive()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return list.currentIndex() == model->index(root + "/a"); }, 10000));
  EXPECT_EQ(changed.count(), 1);
  list.expand(list.currentIndex());
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(list.currentIndex()) == 1; }, 10000));
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(list.Directory(), root + "/a/inner");
  EXPECT_EQ(changed.count(), 2);
}

TEST(DriveComboBox, ListsVolumesAndFollowsTheList) {
  QTemporaryDir dir;
  QWidget window;
  DriveComboBox drives(&window, "DriveComboBox1");
  DirectoryListBox list(&window, "DirectoryListBox1");
  ASSERT_GT(drives.count(), 0);
  EXPECT_GE(drives.findData(QStringLiteral("/")), 0);
  drives.SetDirList(&list);
  list.SetDirectory(dir.path());
  EXPECT_EQ(drives.Drive(), QDir::cleanPath(QStorageInfo(dir.path()).rootPath()));
  // Choosing a volume shows its tree from its root.
  const int rootIndex = drives.findData(QStringLiteral("/"));
  drives.setCurrentIndex(rootIndex);
  Q_EMIT drives.activated(rootIndex);
  EXPECT_EQ(list.Directory(), "/");
  EXPECT_EQ(list.Drive(), "/");
}

}  // namespace folder_pickers_test
