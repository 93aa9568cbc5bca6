// Dragging the main window (and at play time the windows that follow it) by
// its background, and the hover re-arming of every move there.
#include "editing/editing_fixture.h"

namespace background_drag_test {

class BackgroundDragTest : public EditingTest {
 protected:
  // The pointer goes down at `from` on the background and moves by `steps`,
  // each event measured where the pointer then is over the moved window.
  void dragBackground(QPoint from, const std::vector<QPoint>& steps) {
    QWidget* overlay = form_->Image2;
    press(overlay, from);
    QPoint global = overlay->mapToGlobal(from);
    for (QPoint step : steps) {
      global += step;
      moveTo(overlay, overlay->mapFromGlobal(global), Qt::LeftButton);
    }
    release(overlay, overlay->mapFromGlobal(global));
  }
  void playMode(const IniRows& flags) {
    IniFile ini(album_.path("\\sys.dat"));
    ini.WriteString("sys", "keep", "true");
    for (const IniRow& r : flags) ini.WriteString(r.section, r.key, r.value);
  }
};

TEST_F(BackgroundDragTest, DesignModeDragsWithMoveTickedAndStoresAtTheRelease) {
  start();
  form_->N2->setChecked(true);
  const QPoint before = form_->pos();
  dragBackground(QPoint(50, 50), {{10, 5}, {20, 10}});
  EXPECT_EQ(form_->pos(), before + QPoint(30, 15));
  EXPECT_EQ(key("form3", "left"), QString::number(form_->Left()));
  EXPECT_EQ(key("form3", "top"), QString::number(form_->Top()));

  form_->N2->setChecked(false);
  dragBackground(QPoint(50, 50), {{10, 5}});
  EXPECT_EQ(form_->pos(), before + QPoint(30, 15));
}

// While the window settings dialog has the main window (disabled), a click or
// a drag on its background does nothing: no outline, no move, no write. The
// same gestures once the dialog is closed do all three.
TEST_F(BackgroundDragTest, ADisabledWindowTakesNoMouseInput) {
  start();
  Form6->N16->setChecked(true);  // the focus outline
  form_->N2->setChecked(true);   // the window moves
  form_->N60Click();              // "主窗体设置": the window settings dialog
  ASSERT_TRUE(Form5->isVisible());
  ASSERT_FALSE(form_->isEnabled());
  IniFile(album_.path("\\sys.dat")).WriteInteger("form3", "top", 1);
  const QPoint before = form_->pos();
  dragBackground(QPoint(50, 50), {{10, 5}});
  click(form_->Image2, QPoint(60, 60));
  EXPECT_EQ(form_->pos(), before);
  EXPECT_TRUE(FocusOutline::shown(form_).isNull());
  EXPECT_EQ(key("form3", "top"), "1");

  Form5->Close();
  ASSERT_TRUE(form_->isEnabled());
  dragBackground(QPoint(50, 50), {{10, 5}});
  EXPECT_EQ(form_->pos(), before + QPoint(10, 5));
  EXPECT_FALSE(FocusOutline::shown(form_).isNull());
  EXPECT_EQ(key("form3", "top"), QString::number(form_->Top()));
}

TEST_F(BackgroundDragTest, PlayModeWindowsFollowByTheirFlags) {
  start();
  playMode({{"form3", "cango", "1"}, {"rimform", "go", "1"}});
  Form29->SetBounds(40, 30, 50, 50);
  Form29->show();
  const QPoint main = form_->pos(), rim = Form29->pos();
  dragBackground(QPoint(100, 100), {{7, 3}, {13, 9}});
  EXPECT_EQ(form_->pos(), main + QPoint(20, 12));
  EXPECT_EQ(Form29->pos(), rim + QPoint(20, 12));
  // The rim window's motion goes on from the offset the drag left.
  EXPECT_EQ(RimOffsetLeft, Form29->Left() - form_->Left());
  EXPECT_EQ(RimOffsetTop, Form29->Top() - form_->Top());
}

TEST_F(BackgroundDragTest, AboutWindowFollowsThePointerWhileTheMainWindowStays) {
  start();
  playMode({{"form3", "cango", "0"}, {"form14", "wecango", "1"}});
  Form14->SetBounds(300, 300, 200, 100);
  Form14->show();
  const QPoint main = form_->pos(), about = Form14->pos();
  dragBackground(QPoint(100, 100), {{10, 0}, {10, 0}, {10, 0}});
  EXPECT_EQ(form_->pos(), main);
  EXPECT_EQ(Form14->pos(), about + QPoint(30, 0));  // not 10 + 20 + 30
}

TEST_F(BackgroundDragTest, OnlyTheLeftButtonDrags) {
  start();
  playMode({{"form3", "cango", "1"}});
  const QPoint main = form_->pos();
  press(form_->Image2, QPoint(10, 10), Qt::MiddleButton);
  moveTo(form_->Image2, QPoint(60, 60), Qt::MiddleButton);
  release(form_->Image2, QPoint(60, 60), Qt::MiddleButton);
  EXPECT_EQ(form_->pos(), main);
}

TEST_F(BackgroundDragTest, MoveWithoutButtonRearmsTheHoverSoundAndRestoresLooks) {
  start();
  HoverFlags[0] = 0;  // main picture 1 shows its hover look
  HoverSoundArmed = 0;
  moveTo(form_->Image2, QPoint(20, 20));
  EXPECT_EQ(HoverSoundArmed, 1);
  EXPECT_EQ(HoverFlags[0], 1);
}

}  // namespace background_drag_test
