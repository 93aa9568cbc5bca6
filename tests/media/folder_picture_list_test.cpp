/*
 * Checks the list of pictures in one folder: which files it takes, how it orders them, and where
 * its selection stays when the list changes. Files are created empty, so names alone decide what
 * is listed. Changing an entry affects the list only, until a reread takes the folder's state
 * again.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "media/folder_picture_list.h"
#include "platform/error.h"

namespace folder_picture_list_test {

class FolderPictureListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString touch(const QString& name) {
    QFile f(dir.filePath(name));
    // An ASSERT cannot be used in a function that returns a value, so a failure here is only
    // recorded.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return f.fileName();
  }
  QString folder() const { return QDir(dir.path()).absolutePath(); }
  QTemporaryDir dir;
  FolderPictureList list;
};

TEST_F(FolderPictureListTest, TheMaskTakesTheThreeKindsInAnyCaseSortedByNameWithoutCase) {
  for (const char* name : {"B2.bmp", "a1.Jpg", "c3.PTT", "notes.txt", "d4.jpeg", ".hidden.jpg"}) touch(name);
  QDir(dir.path()).mkdir("e5.jpg");  // a folder is no picture
  list.setFileName(dir.filePath("B2.bmp"));
  // "d4.jpeg" is left out because the mask knows ".jpg" only, and the hidden file is left out too.
  // Comparing with case would put "B2.bmp" first.
  EXPECT_EQ(list.entries(), (QStringList{"a1.Jpg", "B2.bmp", "c3.PTT"}));
  EXPECT_EQ(list.itemIndex(), 1);
  EXPECT_EQ(list.folder(), folder());
  EXPECT_EQ(list.path(2), folder() + "/c3.PTT");
}

TEST_F(FolderPictureListTest, AMissingFileIsRefusedAndTheListStays) {
  touch("a.jpg");
  list.setFileName(dir.filePath("a.jpg"));
  const QString missing = dir.filePath("gone.jpg");
  try {
    list.setFileName(missing);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), "Invalid file name - " + missing);
  }
  // The failed call must not empty the list. One entry remains, so 0 is the only valid index.
  EXPECT_EQ(list.entries(), QStringList{"a.jpg"});
  EXPECT_THROW(list.entry(1), Error);
  EXPECT_THROW(list.entry(-1), Error);
}

TEST_F(FolderPictureListTest, AFileTheMaskDoesNotTakeIsTheOnlyEntry) {
  touch("a.jpg");
  touch("photo.gif");
  list.setFileName(dir.filePath("photo.gif"));
  EXPECT_EQ(list.entries(), QStringList{"photo.gif"});
  EXPECT_EQ(list.itemIndex(), 0);
}

TEST_F(FolderPictureListTest, PathsJoinWithExactlyOneSeparator) {
  // The root already ends in a separator and must not get a second one.
  EXPECT_EQ(FolderPictureList::join("/", "x.jpg"), "/x.jpg");
  EXPECT_EQ(FolderPictureList::join("/photos", "x.jpg"), "/photos/x.jpg");
  EXPECT_EQ(FolderPictureList::join("/photos/", "x.jpg"), "/photos/x.jpg");
  list.setFolder(dir.path() + "/");
  EXPECT_EQ(list.folder(), folder());
}

TEST_F(FolderPictureListTest, RemoveRenameAndRereadKeepTheSelectionOnItsName) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) touch(name);
  list.setFileName(dir.filePath("b.jpg"));
  list.rename(0, "z.jpg");  // the list only: the file keeps its name
  EXPECT_EQ(list.entry(0), "z.jpg");
  EXPECT_TRUE(QFile::exists(dir.filePath("a.jpg")));
  list.remove(0);
  EXPECT_EQ(list.entries(), (QStringList{"b.jpg", "c.jpg"}));
  // The selection was at 1; removing the entry before it moves the index to 0, still on "b.jpg".
  EXPECT_EQ(list.itemIndex(), 0);
  touch("0.bmp");
  list.reread();
  // "a.jpg" returns because it was renamed and removed in the list only. The selection must now
  // move to index 2.
  EXPECT_EQ(list.entries(), (QStringList{"0.bmp", "a.jpg", "b.jpg", "c.jpg"}));
  EXPECT_EQ(list.entry(list.itemIndex()), "b.jpg");
  EXPECT_THROW(list.setFolder(dir.filePath("none")), Error);
}

}  // namespace folder_picture_list_test
