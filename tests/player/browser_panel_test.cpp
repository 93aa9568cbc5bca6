/*
 * Exercises the picture browser panel of an album: dragging, deleting, its menu commands, its
 * settings dialog and its magnifier. The tests start from one stored "picshell" section, call the
 * form's handlers or send real mouse events, and then compare the panel with the keys written back
 * to the project. CurrentControlSection links the steps: hovering over or dragging the browser
 * selects it, and the tick commands N75 and N77 write only while it is selected. A drag moves and
 * stores the panel only after designMode() was called.
 */
#include "living_parts_fixture.h"

#include <QMouseEvent>

#include "player/picture_browser.h"
#include "support/real_input.h"
#include "support/waits.h"

namespace browser_panel_test {

class BrowserPanel : public LivingPartsTest {
 protected:
  void SetUp() override {
    LivingPartsTest::SetUp();
    startAlbum({{"sys", "keep", "false"},
                {"picshell", "visible", "true"},
                {"picshell", "top", "10"},
                {"picshell", "left", "20"},
                {"picshell", "picture", "\\data\\pic\\own.jpg"},
                {"picshell", "small", "false"}});
    // The panel is placed by hand where the section says, left 20 and top 10, so the positions
    // expected after a drag are offsets from (20, 10).
    form_->Panel1->setBounds(20, 10, 280, 280);
    form_->Panel1->show();
  }
};

TEST_F(BrowserPanel, DragOnTheCoverMovesAndStoresWithABackup) {
  designMode();
  form_->Image63MouseDown(10, 10);
  // The pointer goes from (10, 10) to (30, 25), a shift of 20 across and 15 down, which takes the
  // panel from (20, 10) to (40, 25). The position is written to the project at the release below.
  form_->Image63MouseMove(true, 30, 25);
  EXPECT_EQ(form_->Panel1->pos(), QPoint(40, 25));
  EXPECT_EQ(CurrentControlSection, "picshell");
  EXPECT_TRUE(form_->N77->isChecked());   // a background of its own
  EXPECT_FALSE(form_->N75->isChecked());
  form_->Image63MouseUp();
  EXPECT_EQ(project("picshell", "top"), "25");
  EXPECT_EQ(project("picshell", "left"), "40");
  EXPECT_TRUE(backupTaken());
  EXPECT_TRUE(undo_.isEnabled());
  EXPECT_FALSE(redo_.isEnabled());
}

// With N72 unticked the drag leaves the panel where it is, and the stored top remains 10. This
// drag starts on Panel1 itself rather than on the cover Image63, and such a drag leaves no backup
// behind.
TEST_F(BrowserPanel, MoveUntickedStillStoresAndTheBorderTakesNoBackup) {
  designMode();
  form_->N72->setChecked(false);
  form_->Panel1MouseDown(0, 0);
  form_->Panel1MouseMove(true, 50, 50);
  EXPECT_EQ(form_->Panel1->pos(), QPoint(20, 10));
  form_->Panel1MouseUp();
  EXPECT_EQ(project("picshell", "top"), "10");
  EXPECT_FALSE(backupTaken());
}

TEST_F(BrowserPanel, NothingMovesOrIsWrittenOutsideDesignMode) {
  form_->Image63MouseDown(0, 0);
  form_->Image63MouseMove(true, 50, 50);
  form_->Image63MouseUp();
  EXPECT_EQ(form_->Panel1->pos(), QPoint(20, 10));
  EXPECT_FALSE(backupTaken());
}

// Deleting hides the panel and resets its keys instead of removing the section: the album's own
// picture gives way to the default one, while top keeps its 10.
TEST_F(BrowserPanel, DeleteWritesTheDefaultsAndKeepsThePlace) {
  designMode();
  form_->N79Click();
  EXPECT_TRUE(backupTaken());
  EXPECT_EQ(project("picshell", "visible"), "false");
  EXPECT_EQ(project("picshell", "color"), "-2147483633");
  EXPECT_EQ(project("picshell", "picture"), "\\DATA\\pic\\picshell.jpg");
  EXPECT_EQ(project("picshell", "small"), "false");
  EXPECT_EQ(project("picshell", "height"), "280");
  EXPECT_EQ(project("picshell", "top"), "10");
  EXPECT_FALSE(form_->Panel1->isVisibleTo(form_));
}

TEST_F(BrowserPanel, MagnifierAndBackgroundTicks) {
  designMode();
  // The handlers are called without any pointer movement, so the selection a hover would make is
  // set by hand. N75Click and N77Click read the tick as it already stands, hence setChecked comes
  // before each call.
  CurrentControlSection = "picshell";
  form_->N75->setChecked(true);
  form_->N75Click();
  EXPECT_EQ(project("picshell", "small"), "true");
  form_->N77->setChecked(false);
  form_->N77Click();
  EXPECT_EQ(project("picshell", "picture"), "\\DATA\\pic\\picshell.jpg");
  EXPECT_EQ(form_->Edit10->text(), "picture");
}

TEST_F(BrowserPanel, SettingsCommandFillsTheDialog) {
  designMode();
  form_->N74Click();
  EXPECT_TRUE(Form23->isVisible());
  EXPECT_EQ(Form23->Edit1->text(), "280");
  EXPECT_EQ(Form23->Edit4->text(), "20");
  EXPECT_EQ(Form23->Edit7->text(), "150");
  EXPECT_FALSE(form_->isEnabled());
  // Edit1 holds the height, so 300 has to reach both the project and the live panel once
  // BitBtn1Click accepts the dialog. Accepting also enables the main form again, which was
  // disabled while the dialog was open.
  Form23->Edit1->setText("300");
  Form23->BitBtn1Click();
  EXPECT_EQ(project("picshell", "height"), "300");
  EXPECT_EQ(form_->Panel1->height(), 300);
  EXPECT_TRUE(form_->isEnabled());
}

// Through real mouse events on the shown window in design mode: the cover
// over the panel takes the drag and the right click; the menu's commands act on
// the browser the pointer went over.
class BrowserPanelByMouse : public BrowserPanel {
 protected:
  void SetUp() override {
    BrowserPanel::SetUp();
    designMode();
    // At 480 x 360 the 280 x 280 panel fits inside the window both at (20, 10) and at (60, 40),
    // where the drag test leaves it, so the points clicked on it stay inside the form.
    form_->resize(480, 360);
    RealInput::windowOf(form_);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Edit4->text() == "Kestrune"; }, kWaitMs));
  }
  // Right click on the browser, then the item of the menu that opened.
  void runFromMenu(QAction* item) {
    RealInput::click(form_->Panel1, Qt::RightButton, QPoint(100, 100));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed assertion leaves only this helper, and the calling test goes on. It also covers the
    // case where no popup opened: menu is null then and must not reach the click below.
    ASSERT_EQ(menu, form_->PopupMenu8);
    RealInput::click(menu, Qt::LeftButton, menu->actionGeometry(item).center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
};

TEST_F(BrowserPanelByMouse, DragMovesThePanelAndStoresItsPlaceWithOneBackup) {
  EXPECT_EQ(form_->Image63->parentWidget(), form_->Panel1);
  // The drag covers 40 across and 30 down, so the panel goes from (20, 10) to (60, 40). The points
  // are relative to Panel1, but the cover Image63 is its child and receives the events.
  RealInput::drag(form_->Panel1, QPoint(100, 100), QPoint(140, 130));
  EXPECT_EQ(form_->Panel1->pos(), QPoint(60, 40));
  EXPECT_EQ(CurrentControlSection, "picshell");
  EXPECT_EQ(project("picshell", "top"), "40");
  EXPECT_EQ(project("picshell", "left"), "60");
  EXPECT_TRUE(backupTaken());
  EXPECT_EQ(IniFile(album_.path("\\bak.dat")).ReadString("picshell", "top", ""), "10");  // the state before the drag
}

TEST_F(BrowserPanelByMouse, MagnifierAndBackgroundCommandsWriteTheirKeys) {
  RealInput::move(form_->Panel1, QPoint(100, 100));  // the pointer selects the browser
  runFromMenu(form_->N75);                          // "小浏览器" ticked
  EXPECT_TRUE(form_->N75->isChecked());
  EXPECT_EQ(project("picshell", "small"), "true");
  EXPECT_TRUE(backupTaken());

  // "背景图像": the hover ticks it (the browser has a background of its own);
  // the click unticks it, which writes the default background.
  IniFile::waitForSaves();  // the backups taken so far are on disk
  // The earlier backup is deleted so that the check after the next command can succeed only if N77
  // takes a backup of its own.
  QFile::remove(album_.path("\\bak.dat"));
  runFromMenu(form_->N77);
  EXPECT_FALSE(form_->N77->isChecked());
  EXPECT_EQ(project("picshell", "picture"), "\\DATA\\pic\\picshell.jpg");
  EXPECT_TRUE(backupTaken());

  // Ticked again: the picked picture of the album is stored and shown.
  album_.writePicture("\\data\\pic\\bg.bmp", QSize(8, 6), Qt::green);
  // Ticking N77 asks for a file, and the fake picker answers from this list. The file lies inside
  // the album, so it is stored as a path relative to the album folder, with backslashes.
  fakes_.pickers->files.push_back(album_.path("\\data\\pic\\bg.bmp"));
  runFromMenu(form_->N77);
  EXPECT_TRUE(form_->N77->isChecked());
  EXPECT_EQ(project("picshell", "picture"), "\\data\\pic\\bg.bmp");
  EXPECT_EQ(form_->Image64->pictureSize(), QSize(8, 6));
}

TEST_F(BrowserPanelByMouse, CommandsWithAnotherControlSelectedKeepTheUndoPoint) {
  CurrentControlSection = "memo";
  // The whole project file is compared byte by byte, which also catches a write to the wrong
  // section, such as "memo". No backup may be taken either, since nothing changed that could be
  // undone.
  const QByteArray before = album_.read("\\sys.dat");
  form_->N75->setChecked(true);
  form_->N75Click();
  form_->N77Click();
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_FALSE(backupTaken());
}

// The magnifier: a 300-high picture shown 280 high under a 138 x 150 window.
class Magnifier : public BrowserPanel {
 protected:
  void SetUp() override {
    BrowserPanel::SetUp();
    IniFile project(album_.path("\\sys.dat"));
    project.WriteString("picshell", "small", "true");
    project.WriteString("lines", "caption", "关闭连接");
    album_.writePicture("\\data\\pic\\tall.bmp", QSize(200, 300), Qt::red);
    Form15->SpeedButton39->setCaption("关闭连接");
    form_->Edit6->setText(album_.path("\\data\\pic\\tall.bmp"));
    form_->Button8Click();
    // Form22 gets its size last because the picture's offset depends on it: half of the width 138
    // is the 69 in the expected position below.
    Form22->SetWidth(138);
    Form22->SetHeight(150);
  }
};

TEST_F(Magnifier, ClipAndPictureFollowTheCursor) {
  EXPECT_EQ(form_->Shape7->height(), 280);
  const QRect clip = PictureBrowser::clipRect(*form_);
  // The clip is the shown picture less 70 on each side, moved by the panel's place (20, 10). Its
  // top is 70 + 10 = 80 and its height 280 - 140 = 140.
  EXPECT_EQ(clip, QRect(70 + form_->Shape7->left() + 20, 70 + 10, form_->Shape7->width() - 140, 140));
  form_->Shape7MouseMove(140, 100);
  // The picture is 300 high and shown 280 high, so cursor position 140 corresponds to 150 in the
  // full picture. Less 69, half the window's width, that leaves 81, and the picture is shifted
  // left by this much.
  EXPECT_EQ(Form22->Image1->x(), -81);  // -Round(300/280*140 - 69)
}

TEST_F(Magnifier, PressHidesTheCursorAndEveryReleaseFreesIt) {
  CursorConfinement& cursor = CursorConfinement::instance();
  form_->Shape7MouseDown(Qt::LeftButton, 5, 5);
  EXPECT_TRUE(cursor.active());
  EXPECT_TRUE(cursor.cursorHidden());
  EXPECT_TRUE(Form22->isVisible());
  form_->Shape7MouseUp();
  EXPECT_FALSE(cursor.active());
  EXPECT_FALSE(cursor.cursorHidden());
  EXPECT_FALSE(Form22->isVisible());

  // The release goes to another window: the next move without a button frees it.
  form_->Shape7MouseDown(Qt::LeftButton, 5, 5);
  // No button is given either as the cause of the event or as held down, and the event goes to the
  // form instead of Shape7. That is all the form gets to notice that the press has ended.
  QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_, &move);
  EXPECT_FALSE(cursor.active());
  EXPECT_FALSE(cursor.cursorHidden());
}

TEST_F(Magnifier, RightPressOpensTheFileAndFreesTheCursorAtOnce) {
  // No release follows here: the cursor has to be free when the press handler returns, because the
  // picture is handed to the desktop at that point.
  form_->Shape7MouseDown(Qt::RightButton, 5, 5);
  EXPECT_FALSE(CursorConfinement::instance().active());
  EXPECT_EQ(fakes_.shell->openedFiles, QStringList{album_.path("\\data\\pic\\tall.bmp")});
}

}  // namespace browser_panel_test
