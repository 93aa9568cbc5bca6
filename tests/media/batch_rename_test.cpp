/*
 * Renames all the pictures of a temporary folder through the manager's batch rename window and
 * compares the folder's listing afterwards. Opening that window disables the manager; the renaming
 * runs on a timer, and when the window closes the manager is enabled and reads its folder again.
 * Picture widths differ within a test, so a file can be recognised under its new name.
 */
#include "manager_fixture.h"

#include <QProgressBar>

#include "media/rename_window.h"

namespace batch_rename_test {

class BatchRename : public ManagerTest {
 protected:
  // Opens the batch rename from the manager, types the prefix and the start
  // number and presses "重命名"; returns when the window has closed.
  void run(const QString& prefix, const QString& start) {
    QTest::mouseClick(manager->XP_Button3, Qt::LeftButton);
    ASSERT_TRUE(Form43->isVisible());
    ASSERT_FALSE(manager->isEnabled());
    Form43->Edit1->setText(prefix);
    Form43->Edit2->setText(start);
    QTest::mouseClick(Form43->XP_Button1, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form43->isVisible(); }, 10000));
  }
  // Sorted by name character by character, so "图10" comes before "图8" in the expected lists.
  QStringList files() const { return QDir(pictures.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(BatchRename, NamesEveryPictureWithThePrefixAndARunningNumber) {
  picture("x.JPG", {10, 8});
  picture("y.bmp", {20, 8});
  picture("z.ptt", {30, 8});
  openManager("x.JPG");
  run("图", "8");
  // The numbers follow the manager's order: x gets 8, y gets 9 and z gets 10. Each extension keeps
  // its own case.
  EXPECT_EQ(files(), (QStringList{"图10.ptt", "图8.JPG", "图9.bmp"}));
  EXPECT_TRUE(manager->isEnabled());
  EXPECT_EQ(Form43->FlatProgressBar1->value(), 0);
  // The manager read its folder again when it was enabled.
  waitForThumbnails();
  EXPECT_EQ(visibleCells(), (QStringList{"图10.ptt", "图8.JPG", "图9.bmp"}));
}

TEST_F(BatchRename, ANameThatExistsKeepsTheOldNameAndNothingIsOverwritten) {
  picture("x.JPG", {10, 8});
  picture("y.bmp", {20, 8});
  picture("z.ptt", {30, 8});
  openManager("x.JPG");
  picture("图9.bmp", {99, 8});  // made after the manager's last reload
  run("图", "8");
  // The number 9 is used up by the failed rename: y keeps its name and z still gets 10.
  EXPECT_EQ(files(), (QStringList{"y.bmp", "图10.ptt", "图8.JPG", "图9.bmp"}));
  EXPECT_EQ(QImage(pictures.filePath("图9.bmp")).width(), 99);
  EXPECT_EQ(QImage(pictures.filePath("y.bmp")).width(), 20);
}

TEST_F(BatchRename, AnEmptyPrefixAndNumbersWithoutLeadingZeros) {
  for (int k = 0; k < 10; ++k) picture(QStringLiteral("p%1.bmp").arg(k), {10 + k, 8});
  openManager("p0.bmp");
  run("", "1");
  EXPECT_EQ(files(), (QStringList{"1.bmp", "10.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp", "6.bmp", "7.bmp", "8.bmp", "9.bmp"}));
  // The tenth picture was p9.bmp with width 10 + 9 = 19, so the order held past the step to two
  // digits.
  EXPECT_EQ(QImage(pictures.filePath("10.bmp")).width(), 19);
}

TEST_F(BatchRename, BadInputStartsNoRun) {
  picture("a.bmp", {10, 8});
  openManager("a.bmp");
  QTest::mouseClick(manager->XP_Button3, Qt::LeftButton);
  const struct {
    const char* prefix;
    const char* start;
    const char* message;
  } cases[] = {{"图", "八", "'八' is not a valid integer value"},
               {"a/b", "1", "固定名称中不能有“/”或“\\”！"},
               {"a\\b", "1", "固定名称中不能有“/”或“\\”！"}};
  for (const auto& c : cases) {
    services->messages->errors.clear();
    services->messages->shown.clear();
    Form43->Edit1->setText(QString::fromUtf8(c.prefix));
    Form43->Edit2->setText(QString::fromUtf8(c.start));
    QTest::mouseClick(Form43->XP_Button1, Qt::LeftButton);
    // A bad number is reported as an error and a bad prefix as a message. Joining both lists
    // demands exactly one report, whichever way it came.
    EXPECT_EQ(services->messages->errors + services->messages->shown, QStringList{QString::fromUtf8(c.message)}) << c.prefix;
    EXPECT_FALSE(Form43->Timer1->enabled());
  }
  // Gives a timer started by mistake time to tick before the folder is checked.
  QTest::qWait(20);
  EXPECT_EQ(files(), QStringList{"a.bmp"});
  EXPECT_TRUE(Form43->isVisible());
}

TEST_F(BatchRename, AnEmptyFolderClosesAtTheFirstTickAndLeavesTheMarkAlone) {
  picture("a.bmp", {10, 8});
  openManager("a.bmp");
  QFile::remove(pictures.filePath("a.bmp"));
  manager->Edit2->setText("x");
  manager->Reload();
  // The run below means something only if the manager has really dropped the deleted file.
  ASSERT_EQ(manager->ManagerPictureCount, 0);
  run("Pic", "1");
  EXPECT_FALSE(Form43->isVisible());
  EXPECT_EQ(manager->Edit2->text(), "");
  EXPECT_TRUE(manager->isEnabled());
}

}  // namespace batch_rename_test
