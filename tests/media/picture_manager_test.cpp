/*
 * Drives the picture manager with mouse clicks and key presses on folders of small generated
 * bitmaps, and checks what becomes of its cells, preview, status line and files. The window tests
 * share one path: the pictures are written first, the viewer opens one of them, and its double
 * click hands over to the manager. Thumbnails arrive later than the click that asks for them, so a
 * test waits until none is pending before it judges pictures. The manager and the viewer share the
 * file list and ViewerFileIndex, which is why both windows are checked after a step. The last test
 * calls the thumbnail decoder directly, without a window.
 */
#include "manager_fixture.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "dialogs/about_box_window.h"
#include "media/folder_tree_view.h"
#include "media/format_converter_window.h"
#include "media/picture_path_window.h"
#include "media/rename_window.h"
#include "media/thumbnail_loader.h"
#include "platform/system_reason.h"
#include "support/shown_text.h"

namespace picture_manager_test {

using PictureManager = ManagerTest;

TEST_F(PictureManager, PagesThroughTheFolderTwelveAtATime) {
  // With twelve cells to a page, 25 pictures make pages of 12, 12 and 1, so the last page also
  // shows that unused cells are hidden.
  makePictures(25);
  openManager("p05.bmp");
  EXPECT_EQ(manager->Label14->caption(), "共3页  当前第1页  图片总数：25张");
  EXPECT_EQ(visibleCells().size(), 12);
  // The width tells which picture a cell holds: picture k is 10 + k wide, so 11 is p01.
  EXPECT_EQ(manager->Cells[0]->pictureSize(), QSize(11, 8));
  // Cell 1 is selected and previewed; the activation started at entry 0.
  EXPECT_EQ(manager->ManagerSelectedCell, 1);
  EXPECT_EQ(manager->Label13->caption(), "p01.bmp");
  EXPECT_EQ(manager->Image13->pictureSize(), QSize(11, 8));
  EXPECT_EQ(ViewerFileIndex, 0);
  EXPECT_EQ(manager->Edit2->text(), "");
  EXPECT_EQ(manager->Edit1->text(), viewer->FileListBox1->folder());
  EXPECT_EQ(manager->ThumbnailProgress->value(), manager->ThumbnailProgress->maximum());

  clickArrow(true);
  clickArrow(true);
  waitForThumbnails();
  // ManagerPage and the scroll bar count from 0, while the status line and the bar's hint count
  // from 1: page 2 is shown as "3".
  EXPECT_EQ(manager->ManagerPage, 2);
  EXPECT_EQ(visibleCells(), QStringList{"p25.bmp"});
  EXPECT_EQ(manager->Label14->caption(), "共3页  当前第3页  图片总数：25张");
  EXPECT_EQ(manager->ScrollBar1->toolTip(), "3");
  clickArrow(true);  // the last page: nothing
  EXPECT_EQ(manager->ManagerPage, 2);
  EXPECT_EQ(manager->ScrollBar1->value(), 2);
  // Paging leaves the preview and the selection alone.
  EXPECT_EQ(manager->Label13->caption(), "p01.bmp");
  EXPECT_EQ(manager->ManagerSelectedCell, 1);

  clickArrow(false);
  waitForThumbnails();
  EXPECT_EQ(manager->ManagerPage, 1);
  EXPECT_EQ(visibleCells().first(), "p13.bmp");
  QTest::mouseClick(manager->Cells[2], Qt::LeftButton);  // p15
  EXPECT_EQ(manager->ManagerSelectedCell, 3);
  // The entry follows from page and cell: 12 x 1 + 3 - 1 = 14, which is p15, as entries count from
  // 0 and cells from 1.
  EXPECT_EQ(ViewerFileIndex, 14);
  EXPECT_EQ(manager->Label13->caption(), "p15.bmp");
  waitForThumbnails();
  // 25 wide is 10 + 15, so the preview holds p15 itself and not only its name.
  EXPECT_EQ(manager->Image13->pictureSize(), QSize(25, 8));
  clickArrow(false);
  clickArrow(false);  // the first page: nothing
  EXPECT_EQ(manager->ManagerPage, 0);
  EXPECT_EQ(manager->ScrollBar1->value(), 0);
}

// Names and the status line are as tall as the installed font's line (no
// glyph cut at the foot) and the thumbnails' progress line runs clear of the
// status line, above the preview.
TEST_F(PictureManager, NamesAndTheStatusLineShowWholeGlyphsWithNoLineAcrossThem) {
  makePictures(6);
  openManager("p01.bmp");
  EXPECT_EQ(manager->Label14->caption(), "共1页  当前第1页  图片总数：6张");
  std::vector<Label*> names{manager->Label13, manager->Label14};
  for (Label* cell : manager->CellLabels) names.push_back(cell);
  // The height is measured against each label's own font, so the check holds whatever font is
  // installed.
  for (Label* name : names)
    EXPECT_GE(name->height(), QFontMetrics(name->font()).height()) << name->objectName().toStdString();
  const QRect progress = manager->ThumbnailProgress->geometry();
  EXPECT_FALSE(progress.intersects(manager->Label14->geometry()));
  EXPECT_LT(progress.bottom(), manager->Shape1->geometry().top());
  EXPECT_TRUE(manager->Shape2->geometry().contains(manager->Label13->geometry()));
  // The cells stand three to a row, so cell k + 3 lies right below cell k. The bound leaves out
  // the last row, which has nothing below it.
  for (int k = 0; k + 3 < TForm42::kCells; ++k)  // a name ends above the next row's picture
    EXPECT_LT(manager->CellLabels[k]->geometry().bottom(), manager->Cells[k + 3]->geometry().top()) << k;
}

TEST_F(PictureManager, APageChangeDropsTheThumbnailsTheOldPageWaitsFor) {
  makePictures(25);
  openManager("p01.bmp");
  clickArrow(true);
  clickArrow(true);  // page 2 was asked for and dropped at once
  waitForThumbnails();
  EXPECT_EQ(visibleCells(), QStringList{"p25.bmp"});
  // A thumbnail of the dropped page that still came in would leave a picture in one of these
  // cells, although the cell itself is hidden.
  for (int k = 1; k < TForm42::kCells; ++k) EXPECT_FALSE(manager->Cells[k]->hasPicture()) << k;
}

TEST_F(PictureManager, AFolderChosenInThePathWindowIsReadAtTheReload) {
  makePictures(3);
  openManager("p01.bmp");
  QTemporaryDir empty;
  QTest::mouseClick(manager->XP_Button7, Qt::LeftButton);
  ASSERT_TRUE(Form44->isVisible());
  EXPECT_FALSE(manager->isEnabled());
  // The folders are compared as QDir, so a different spelling of the same path, such as a slash at
  // its end, does not matter.
  EXPECT_EQ(QDir(Form44->ShellTreeView1->selectedFolder()), QDir(pictures.path()));
  Form44->ShellTreeView1->openAt(empty.path());
  QTest::mouseClick(Form44->XP_Button1, Qt::LeftButton);
  EXPECT_FALSE(Form44->isVisible());
  EXPECT_TRUE(manager->isEnabled());
  waitForThumbnails();
  // An empty folder still counts as one page, which keeps the status line at page 1 of 1 and the
  // scroll bar's maximum at 0.
  EXPECT_EQ(manager->Label14->caption(), "共1页  当前第1页  图片总数：0张");
  EXPECT_TRUE(visibleCells().isEmpty());
  EXPECT_EQ(manager->Label13->caption(), "p01.bmp");  // the preview keeps what it showed
  EXPECT_EQ(manager->ScrollBar1->maximum(), 0);
  // "退  出" changes nothing but enables the manager.
  QTest::mouseClick(manager->XP_Button7, Qt::LeftButton);
  QTest::mouseClick(Form44->XP_Button2, Qt::LeftButton);
  EXPECT_TRUE(manager->isEnabled());
  EXPECT_EQ(manager->Label14->caption(), "共1页  当前第1页  图片总数：0张");
}

TEST_F(PictureManager, APttCellShowsTheFixedThumbnailAndOpensTheRealPicture) {
  album.writePicture("\\data\\pic\\ptt.bmp", {40, 30}, Qt::magenta);
  picture("a.bmp", {20, 10});
  // The real picture is 60 x 12 and the fixed thumbnail 40 x 30, so a size alone tells which of
  // them is shown.
  picture("b.ptt", {60, 12});
  openManager("a.bmp");
  EXPECT_EQ(visibleCells(), (QStringList{"a.bmp", "b.ptt"}));
  EXPECT_EQ(manager->Cells[1]->pictureSize(), QSize(40, 30));
  QTest::mouseClick(manager->Cells[1], Qt::LeftButton);
  waitForThumbnails();
  EXPECT_EQ(manager->Image13->pictureSize(), QSize(40, 30));
  // The viewer is still open from the handover. Hidden first, it can be visible below only because
  // the double click opened it.
  viewer->Hide();
  QTest::mouseDClick(manager->Cells[1], Qt::LeftButton);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(ViewerFile, pictures.filePath("b.ptt"));
  EXPECT_EQ(ViewerFileIndex, 1);
  EXPECT_EQ(shownSize(), QSize(60, 12));
  EXPECT_TRUE(manager->isVisible());  // it stays behind the viewer
}

TEST_F(PictureManager, OpeningAPictureGoneMeanwhileShowsTheListsErrorOnce) {
  makePictures(2);
  openManager("p01.bmp");
  viewer->Hide();
  // The file goes after the list was read, so its entry and its cell are still there to be
  // double-clicked.
  QFile::remove(pictures.filePath("p02.bmp"));
  QTest::mouseDClick(manager->Cells[1], Qt::LeftButton);
  // The whole list of errors is compared, so a second report of the same failure would fail the
  // test.
  EXPECT_EQ(services->messages->errors, QStringList{"Invalid file name - " + pictures.filePath("p02.bmp")});
  EXPECT_FALSE(viewer->isVisible());
}

TEST_F(PictureManager, APictureThatCannotBeLoadedHidesItsCell) {
  picture("a.bmp", {20, 10});
  QFile bad(pictures.filePath("b.jpg"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a jpeg");
  // Closing flushes the bytes, so the manager finds the complete bad file when it reads the
  // folder.
  bad.close();
  picture("c.bmp", {30, 10});
  openManager("a.bmp");
  EXPECT_EQ(visibleCells(), (QStringList{"a.bmp", "c.bmp"}));
  // A bad picture among good ones is passed over without a message, and its neighbours still show.
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

TEST_F(PictureManager, EnterRenamesTheFileItsEntryAndItsCellEscapeNothing) {
  // Fourteen pictures give a second page whose cells 1 and 2 hold p13 and p14, which the rename
  // after the page change needs.
  makePictures(14);
  openManager("p01.bmp");
  QTest::mouseClick(manager->Cells[1], Qt::LeftButton);  // p02
  startRenaming("two.bmp");
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(manager->Edit3->isVisible());
  EXPECT_TRUE(manager->Label13->isVisible());
  EXPECT_TRUE(QFile::exists(pictures.filePath("p02.bmp")));

  startRenaming("two.bmp");
  pressKey(Qt::Key_Return);
  EXPECT_FALSE(manager->Edit3->isVisible());
  EXPECT_FALSE(QFile::exists(pictures.filePath("p02.bmp")));
  EXPECT_TRUE(QFile::exists(pictures.filePath("two.bmp")));
  EXPECT_EQ(manager->Label13->caption(), "two.bmp");
  // The cell and the viewer's list take the new name in place: the entry keeps its index 1
  // although "two.bmp" would sort elsewhere.
  EXPECT_EQ(manager->CellLabels[1]->caption(), "two.bmp");
  EXPECT_EQ(viewer->FileListBox1->entry(1), "two.bmp");

  // After a page change the preview still names p02's successor: the entry
  // that held the name is the one renamed, not entry 12 x page + cell - 1.
  clickArrow(true);
  waitForThumbnails();
  startRenaming("zwei.bmp");
  // Key_Enter is the keypad's key and Key_Return the main one; both must confirm the name.
  pressKey(Qt::Key_Enter);
  EXPECT_TRUE(QFile::exists(pictures.filePath("zwei.bmp")));
  EXPECT_EQ(viewer->FileListBox1->entry(1), "zwei.bmp");
  // Cell 2 on page 1 would give entry 12 + 2 - 1 = 13, p14. That entry and its label must stay as
  // they are, because the preview still shows a picture of page 0.
  EXPECT_EQ(viewer->FileListBox1->entry(13), "p14.bmp");
  EXPECT_EQ(manager->CellLabels[1]->caption(), "p14.bmp");
}

TEST_F(PictureManager, ARenameTheFileSystemOrTheFolderRefusesChangesNothing) {
  makePictures(2);
  openManager("p01.bmp");
  // The names stand for a file that exists already, a path out of the folder, a path into a folder
  // that is not there, and no name at all. The first matters most: a plain POSIX rename replaces
  // an existing target without a word, and p02 would be lost.
  const struct {
    const char* name;
  } refused[] = {{"p02.bmp"}, {"../out.bmp"}, {"sub/x.bmp"}, {""}};
  for (const auto& r : refused) {
    startRenaming(QString::fromUtf8(r.name));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(manager->Label13->caption(), "p01.bmp") << r.name;
    EXPECT_EQ(viewer->FileListBox1->entries(), (QStringList{"p01.bmp", "p02.bmp"})) << r.name;
  }
  // The folder itself is read too, since the list in memory could look right while a file had been
  // moved.
  EXPECT_EQ(QDir(pictures.path()).entryList(QDir::Files), (QStringList{"p01.bmp", "p02.bmp"}));
  EXPECT_FALSE(QFile::exists(QDir(pictures.path()).filePath("../out.bmp")));
  // Any command ends renaming without renaming.
  startRenaming("x.bmp");
  QTest::mouseClick(manager->Cells[1], Qt::LeftButton);
  EXPECT_FALSE(manager->Edit3->isVisible());
  EXPECT_TRUE(QFile::exists(pictures.filePath("p01.bmp")));
}

TEST_F(PictureManager, DeleteWithYesRemovesTheFileAndReloads) {
  makePictures(3);
  openManager("p01.bmp");
  QTest::mouseClick(manager->Cells[1], Qt::LeftButton);
  // Only Yes may delete. Each click asks once, so these two and the Yes below make the three
  // questions counted further down.
  for (auto answer : {MessageService::AnswerNo, MessageService::AnswerCancel}) {
    services->messages->answers = {answer};
    QTest::mouseClick(manager->XP_Button6, Qt::LeftButton);
  }
  EXPECT_TRUE(QFile::exists(pictures.filePath("p02.bmp")));
  services->messages->answers = {MessageService::AnswerYes};
  QTest::mouseClick(manager->XP_Button6, Qt::LeftButton);
  EXPECT_EQ(services->messages->shown, QStringList(3, "确定删除该图片吗？"));
  EXPECT_EQ(services->messages->captions, QStringList(3, "信息"));
  EXPECT_FALSE(QFile::exists(pictures.filePath("p02.bmp")));
  waitForThumbnails();
  EXPECT_EQ(visibleCells(), (QStringList{"p01.bmp", "p03.bmp"}));
  EXPECT_EQ(manager->Label14->caption(), "共1页  当前第1页  图片总数：2张");
  // A file gone already: no message, the list is read again.
  QTest::mouseClick(manager->Cells[1], Qt::LeftButton);
  QFile::remove(pictures.filePath("p03.bmp"));
  services->messages->answers = {MessageService::AnswerYes};
  QTest::mouseClick(manager->XP_Button6, Qt::LeftButton);
  waitForThumbnails();
  EXPECT_EQ(visibleCells(), QStringList{"p01.bmp"});
  // Three questions from before and one from this click make four; a message about the missing
  // file would make five.
  EXPECT_EQ(services->messages->shown.size(), 4);
}

TEST_F(PictureManager, AFileThatCannotBeDeletedIsReportedAndTheListReadAgain) {
  makePictures(2);
  openManager("p01.bmp");
  QFile::remove(pictures.filePath("p01.bmp"));
  QDir(pictures.path()).mkdir("p01.bmp");  // a folder of that name cannot be removed as a file
  services->messages->answers = {MessageService::AnswerYes};
  QTest::mouseClick(manager->XP_Button6, Qt::LeftButton);
  // The question was shown first, so the failure is the last message.
  EXPECT_EQ(services->messages->shown.last(), "无法删除文件：" + pictures.filePath("p01.bmp"));
  EXPECT_EQ(manager->Edit2->text(), "");  // read again all the same
  // Only p02 counts: the folder named "p01.bmp" is not taken for a picture when the list is read
  // again.
  EXPECT_EQ(manager->ManagerPictureCount, 1);
}

TEST_F(PictureManager, ToolButtonsDisableTheManagerUntilTheirWindowCloses) {
  makePictures(1);
  openManager("p01.bmp");
  // The table can be built only after openManager, which sets the manager pointer its buttons come
  // from.
  const struct {
    QPushButton* button;
    Form* window;
  } tools[] = {{manager->XP_Button3, Form43}, {manager->XP_Button4, Form12}, {manager->XP_Button8, Form47}};
  for (const auto& t : tools) {
    QTest::mouseClick(t.button, Qt::LeftButton);
    EXPECT_TRUE(t.window->isVisible()) << t.window->objectName().toStdString();
    EXPECT_FALSE(manager->isEnabled());
    t.window->Close();
    // The manager has to be enabled again before the next round, whose click needs a working
    // button.
    EXPECT_TRUE(manager->isEnabled()) << t.window->objectName().toStdString();
  }
}

TEST_F(PictureManager, ClosingTheManagerEndsTheProgram) {
  makePictures(1);
  openManager("p01.bmp");
  // The spy must be connected before the click, as it records only what is emitted afterwards.
  QSignalSpy ends(Form1, &TForm1::programEnds);
  QTest::mouseClick(manager->XP_Button5, Qt::LeftButton);
  EXPECT_EQ(ends.count(), 1);
}

// A picture's name shows as it stands in its cell's hint, however much it
// looks like markup: Qt never reads it as rich text (and never loads the
// picture an <img> in it names).
TEST_F(PictureManager, ACellsHintShowsThePicturesNameAsItStands) {
  const QString name = "<img src=nothing.png>.bmp";
  picture(name, {12, 8});
  openManager(name);
  ASSERT_EQ(visibleCells(), QStringList{name});
  Label* label = manager->CellLabels[0];
  QTest::mouseMove(label, QPoint(3, 3));  // the hint follows the pointer onto the name
  // The hint's own text and the text the tool tip shows are checked apart. Read as rich text, the
  // tag would vanish from the tip and leave ".bmp", while the stored hint still looked right.
  EXPECT_EQ(label->hintText(), name);
  QLabel* tip = shownToolTip(label, QPoint(3, 3));
  // The next line uses the tip, so a missing one has to end the test here.
  ASSERT_TRUE(tip);
  EXPECT_EQ(shownText(tip).toStdString(), name.toStdString());
}

TEST(ThumbnailLoader, DecodesAtTheBoxSizeKeepingProportions) {
  QTemporaryDir dir;
  QImage wide(1300, 500, QImage::Format_RGB32);
  wide.fill(Qt::red);
  ASSERT_TRUE(wide.save(dir.filePath("w.jpg"), "JPG"));
  QImage small(40, 20, QImage::Format_RGB32);
  small.fill(Qt::blue);
  ASSERT_TRUE(small.save(dir.filePath("s.bmp"), "BMP"));
  const struct {
    const char* name;
    QSize size;
    QSize own;
  } cases[] = {{"w.jpg", {130, 50}, {1300, 500}}, {"s.bmp", {40, 20}, {40, 20}}};
  for (const auto& c : cases) {
    const auto r = ThumbnailLoader::decode(dir.filePath(c.name), {130, 100});
    EXPECT_EQ(r.image.size(), c.size) << c.name;
    EXPECT_EQ(r.ownSize, c.own) << c.name;
  }
  // A file that cannot be read does not throw: the result carries the message with the system's
  // reason.
  EXPECT_EQ(ThumbnailLoader::decode(dir.filePath("none.jpg"), {130, 100}).error,
            cannotReadMessage(dir.filePath("none.jpg"), systemReason(ENOENT)));
}

}  // namespace picture_manager_test
