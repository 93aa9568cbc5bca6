// The title bar picture Image38: the play-time window drag, the design-time
// drag, selection and position store, and the commands of its menu PopupMenu5.
#include <QFile>
#include <QMenu>

#include "editing/focus_outline.h"
#include "player/title_bar_picture.h"
#include "tool_controls_fixture.h"

namespace title_bar_picture_test {

// Adds the title bar's fixed geometry and a view of the backup file to the tool controls fixture.
// Each test must call start() before these helpers, because form_ is null until then.
class TitleBarPictureTest : public ToolControlsTest {
 protected:
  // The expected numbers in the drag tests rest on these bounds: the window at (100, 100) and the
  // picture at (10, 0), 573 by 30.
  void showTitleBar() {
    form_->show();
    form_->SetBounds(100, 100, 640, 480);
    Image38()->show();
    Image38()->setBounds(10, 0, 573, 30);
  }
  Image* Image38() { return form_->Image38; }
  // Returns the raw backup, so a test can compare it with the project bytes it read before a
  // command, or with a marker it wrote itself.
  QByteArray snapshot() const { return album_.read("\\bak.dat"); }
};

// The window moves even though [form3] cango is 0. Form29 goes along by the same distance.
TEST_F(TitleBarPictureTest, PlayModeDragAlwaysMovesTheMainWindow) {
  start({{"sys", "keep", "true"}, {"form3", "cango", "0"}, {"rimform", "go", "1"}});
  showTitleBar();
  Form29->SetBounds(50, 60, 100, 100);
  press(Image38(), {20, 10});
  moveTo(Image38(), {35, 4}, Qt::LeftButton);
  // The pointer moved by (35, 4) less (20, 10), that is (15, -6). The window goes from (100, 100)
  // to (115, 94), and Form29 from (50, 60) to (65, 54).
  EXPECT_EQ(QPoint(form_->Left(), form_->Top()), QPoint(115, 94));
  EXPECT_EQ(QPoint(Form29->Left(), Form29->Top()), QPoint(65, 54));
  // The pressed point stays under the pointer: the next event at the same
  // local point moves nothing more.
  moveTo(Image38(), {20, 10}, Qt::LeftButton);
  EXPECT_EQ(QPoint(form_->Left(), form_->Top()), QPoint(115, 94));
  release(Image38(), {20, 10});
  EXPECT_TRUE(CurrentControlSection.isEmpty());  // play mode selects nothing

  // The same gesture with the right button held must leave the window where it is.
  press(Image38(), {20, 10}, Qt::RightButton);
  moveTo(Image38(), {60, 40}, Qt::RightButton);
  EXPECT_EQ(QPoint(form_->Left(), form_->Top()), QPoint(115, 94));
}

TEST_F(TitleBarPictureTest, DesignDragSelectsAndStoresOnRelease) {
  start({{"picforcaption", "picture", "\\DATA\\pic\\CAPTION.bmp"}, {"form3", "top", "100"}, {"form3", "left", "100"},
         {"picforcaption", "top", "0"}, {"picforcaption", "left", "10"}});
  designMode();
  showTitleBar();
  Image38()->setCursorNumber(-22);
  // A marker in place of a real backup: if the release took one, this text would be overwritten.
  album_.writeFile("\\bak.dat", "before");

  // "移动" unticked: selection and marks, no movement; the release stores
  // the same places without a backup.
  press(Image38(), {20, 10});
  moveTo(Image38(), {40, 20}, Qt::LeftButton);
  // Had the picture followed the pointer it would stand at (30, 10).
  EXPECT_EQ(Image38()->pos(), QPoint(10, 0));
  EXPECT_EQ(CurrentControlSection, "picforcaption");
  EXPECT_TRUE(form_->N50->isChecked());
  EXPECT_FALSE(form_->N55->isChecked());
  EXPECT_FALSE(form_->N47->isChecked());
  release(Image38(), {40, 20});
  EXPECT_EQ(snapshot(), "before");
  EXPECT_EQ(key("picforcaption", "left"), "10");

  // "移动" ticked: the picture follows; the release backs up, then stores.
  const QByteArray before = album_.read("\\sys.dat");
  // Ticks the move command for the second drag. Form6's N16 is ticked as well, ahead of the
  // outline check that ends the test.
  form_->N44->setChecked(true);
  Form6->N16->setChecked(true);
  press(Image38(), {20, 10});
  moveTo(Image38(), {45, 15}, Qt::LeftButton);
  release(Image38(), {45, 15});
  // The drag covers (25, 5), so the picture goes from (10, 0) to (35, 5).
  EXPECT_EQ(Image38()->pos(), QPoint(35, 5));
  // The backup equals the project as it was before the drag. A backup taken after the store would
  // already hold the new top and left.
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(key("picforcaption", "top"), "5");
  EXPECT_EQ(key("picforcaption", "left"), "35");
  // The release stores the main window's place too, not just the picture's.
  EXPECT_EQ(key("form3", "left"), QString::number(form_->Left()));
  EXPECT_EQ(FocusOutline::shown(form_), QRect(35, 5, 573, 30));
}

// With keep set to err and without the designer windows shown, a drag selects the picture instead
// of moving the window, even though cango is 1.
TEST_F(TitleBarPictureTest, ErrModeMovesLikeDesignMode) {
  start({{"sys", "keep", "err"}, {"form3", "cango", "1"}});
  showTitleBar();
  press(Image38(), {20, 10});
  moveTo(Image38(), {40, 20}, Qt::LeftButton);
  EXPECT_EQ(QPoint(form_->Left(), form_->Top()), QPoint(100, 100));
  EXPECT_EQ(CurrentControlSection, "picforcaption");
}

TEST_F(TitleBarPictureTest, RightClickOpensTheMenuAfterTheReleaseSteps) {
  start({});
  designMode();
  showTitleBar();
  // The fixture resets the popup flags, so the menu has to be switched on for this test before the
  // release can open it.
  PopupMenus::setAutoPopup("TForm3", "PopupMenu5", true);
  moveTo(Image38(), {20, 10});
  press(Image38(), {20, 10}, Qt::RightButton);
  // The press alone must not open the menu; it waits for the release.
  EXPECT_FALSE(form_->PopupMenu5->isVisible());
  release(Image38(), {20, 10}, Qt::RightButton);
  // The project started with no rows, so key() would return "?" here if the release had not stored
  // the place.
  EXPECT_EQ(key("picforcaption", "left"), "10");  // stored before the menu opened
  EXPECT_TRUE(form_->PopupMenu5->isVisible());
  form_->PopupMenu5->hide();

  QStringList names;
  for (QAction* a : form_->PopupMenu5->actions()) names << (a->isSeparator() ? "-" : a->objectName());
  // Pins the order of the entries as well as their names, with "-" for a separator.
  EXPECT_EQ(names, QStringList({"N44", "-", "N55", "N46", "-", "N47", "N48", "N49", "N50", "N51", "-", "N53"}));

  PopupMenus::reset();  // play mode: no menu
  release(Image38(), {20, 10}, Qt::RightButton);
  EXPECT_FALSE(form_->PopupMenu5->isVisible());
}

TEST_F(TitleBarPictureTest, TopDocksAcrossTheWindow) {
  start({});
  designMode();
  showTitleBar();
  form_->SetClientWidth(640);
  // Puts the picture away from the top left corner and makes it narrower than the window, so that
  // docking has to change the top, left and width.
  Image38()->setBounds(30, 40, 200, 30);
  CurrentControlSection = "picforcaption";
  // Triggering the action flips its tick before the handler runs, so the first trigger docks and
  // the second, further down, undocks.
  form_->N47->trigger();  // ticks, then runs
  EXPECT_EQ(key("picforcaption", "top"), "0");
  EXPECT_EQ(key("picforcaption", "left"), "0");
  // The width comes from the client width of 640 set above, not from the picture's earlier 200.
  EXPECT_EQ(key("picforcaption", "width"), "640");
  EXPECT_EQ(key("picforcaption", "align"), "altop");

  form_->N47->trigger();
  EXPECT_EQ(key("picforcaption", "align"), "alnone");
  // Undocking changes the align key but does not bring back the width of 200 from before the
  // docking.
  EXPECT_EQ(key("picforcaption", "width"), "640");  // keeps its bounds
}

TEST_F(TitleBarPictureTest, DeleteWritesTheStockKeys) {
  // The stock picture must exist in the album, because the delete command loads it and its 573 by
  // 30 size is checked at the end.
  album_.writePicture("\\DATA\\pic\\CAPTION.bmp", QSize(573, 30), Qt::darkBlue);
  start({{"picforcaption", "visible", "true"}});
  designMode();
  showTitleBar();
  // The cursor, auto size and ticks are all moved off their reset state first, so the checks after
  // the command cannot pass by default.
  Image38()->setCursorNumber(-22);
  Image38()->setAutoSize(true);
  form_->N48->setChecked(true);
  form_->N55->setChecked(true);
  CurrentControlSection = "picforcaption";
  form_->N53Click();
  const struct {
    const char* key;
    const char* value;
  } expected[] = {{"top", "0"}, {"left", "0"}, {"height", "30"}, {"width", "573"},
                  {"picture", "\\DATA\\pic\\CAPTION.bmp"}, {"visible", "false"}, {"autosize", "0"},
                  {"transparent", "0"}, {"cursor", "-22"}, {"proportional", "0"}, {"align", "alnone"}};
  // The streamed key name tells which row of the table failed.
  for (const auto& e : expected) EXPECT_EQ(key("picforcaption", e.key), e.value) << e.key;
  EXPECT_FALSE(Image38()->isVisibleTo(form_));
  // The stored and live cursor differ after a delete: the key is -22 while the picture itself goes
  // back to 0.
  EXPECT_EQ(Image38()->cursorNumber(), 0);
  // The keys say left 0, yet the hidden picture keeps its place at x 10.
  EXPECT_EQ(Image38()->pos(), QPoint(10, 0));
  EXPECT_EQ(Image38()->pictureSize(), QSize(573, 30));
  EXPECT_FALSE(form_->N48->isChecked());
  EXPECT_FALSE(form_->N55->isChecked());
}

// A command while another control is current writes nothing and keeps the
// earlier undo point.
TEST_F(TitleBarPictureTest, CommandsOnAnotherControlTakeNoBackup) {
  start({});
  designMode();
  showTitleBar();
  album_.writeFile("\\bak.dat", "earlier undo point");
  const QByteArray project = album_.read("\\sys.dat");
  CurrentControlSection = "pic1";
  // Runs every command entry of the menu in turn; any one of them that ignored the current section
  // would change one of the files checked below.
  for (QAction* item : {form_->N47, form_->N48, form_->N49, form_->N50, form_->N51, form_->N55, form_->N53})
    item->trigger();
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier undo point");
  EXPECT_EQ(album_.read("\\sys.dat"), project);
  // start() disables the undo action and a backup enables it, as the auto size test shows, so it
  // must still be off.
  EXPECT_FALSE(undo_.isEnabled());
}

TEST_F(TitleBarPictureTest, AutoSizeTakesOneBackupForItsWrites) {
  start({});
  designMode();
  showTitleBar();
  album_.writePicture("\\data\\pic\\t.bmp", QSize(300, 24), Qt::gray);
  Image38()->loadFromFile(album_.path("\\data\\pic\\t.bmp"));
  const QByteArray before = album_.read("\\sys.dat");
  CurrentControlSection = "picforcaption";
  form_->N48->trigger();
  // Three keys are written, but the backup equals the project before the first of them. A second
  // backup between the writes would already contain the new autosize value.
  EXPECT_EQ(album_.read("\\bak.dat"), before);
  EXPECT_EQ(key("picforcaption", "autosize"), "1");
  // The box was 573 by 30 and takes the size of the loaded picture, 300 by 24.
  EXPECT_EQ(key("picforcaption", "width"), "300");
  EXPECT_EQ(key("picforcaption", "height"), "24");
  EXPECT_TRUE(undo_.isEnabled());
}

TEST_F(TitleBarPictureTest, AddPictureCancelledKeepsOrResetsThePicture) {
  album_.writePicture("\\data\\pic\\mine.bmp", QSize(200, 20), Qt::cyan);
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists);
    // The two passes differ in whether the stored picture file exists: mine.bmp was written above,
    // gone.bmp never was.
    start({{"picforcaption", "picture", exists ? "\\data\\pic\\mine.bmp" : "\\data\\pic\\gone.bmp"}});
    designMode();
    CurrentControlSection = "picforcaption";
    form_->N55->setChecked(false);
    // No file was queued in the fake picker, and that is what makes it cancel.
    form_->N55->trigger();  // ticked: the picker, which is cancelled
    EXPECT_EQ(form_->Edit10->text(), "picture");
    EXPECT_EQ(key("picforcaption", "picture"), exists ? "\\data\\pic\\mine.bmp" : "\\DATA\\pic\\CAPTION.bmp");
    // Compares two truths: the live picture must be 200 by 20 when the file exists, and must be
    // something else when the stock picture replaced a missing one.
    EXPECT_EQ(Image38()->pictureSize() == QSize(200, 20), exists);
    // Drops this pass's windows so that the next start() can make them again.
    windows_.clear();
  }
}

TEST_F(TitleBarPictureTest, AddPicturePickedInsideTheAlbum) {
  album_.writePicture("\\data\\pic\\mine.bmp", QSize(200, 20), Qt::cyan);
  start({});
  designMode();
  CurrentControlSection = "picforcaption";
  fakes_.pickers->files.push_back(album_.path("\\data\\pic\\mine.bmp"));
  form_->N55->setChecked(false);
  form_->N55->trigger();
  // The picker returned a full path, but the key holds the part after the album root, so the album
  // is not tied to its folder.
  EXPECT_EQ(key("picforcaption", "picture"), "\\data\\pic\\mine.bmp");
  EXPECT_EQ(Image38()->pictureSize(), QSize(200, 20));
  EXPECT_EQ(fakes_.pickers->filters.value(0), "Picture files(*.jpg *.bmp)|*.jpg;*.bmp|All files(*.*)|*.*");
}

TEST_F(TitleBarPictureTest, GeneralSettingsFillsTheDialog) {
  start({});
  designMode();
  showTitleBar();
  Image38()->setBounds(12, 7, 500, 28);
  CurrentControlSection = "picforcaption";
  form_->N46->trigger();
  EXPECT_EQ(Form4->Caption(), "标题栏设置：");
  // The fields run height, width, top, left, so the bounds (12, 7, 500, 28) appear as 28, 500, 7,
  // 12.
  EXPECT_EQ(Form4->Edit1->text(), "28");
  EXPECT_EQ(Form4->Edit2->text(), "500");
  EXPECT_EQ(Form4->Edit3->text(), "7");
  EXPECT_EQ(Form4->Edit4->text(), "12");
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_TRUE(Form4->TabSheet2->isHidden());
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_FALSE(Form29->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  // Opening the dialog changes nothing in the project, so no undo point is taken yet.
  EXPECT_FALSE(album_.read("\\bak.dat").size() > 0);
}

}  // namespace title_bar_picture_test
