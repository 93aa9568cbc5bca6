// Placing the designer's tool controls and the rim window with presses and
// releases on the main window's background.
#include "editing/control_placement.h"
#include "editing/editing_fixture.h"
#include "links/link_editor_window.h"
#include "platform/timer.h"

namespace tool_placement_test {

class ToolPlacementTest : public EditingTest {
 protected:
  // Arms a single placement: the click that places a control also clears the pending kind, so a
  // test calls this again before its next click.
  void pend(const QString& kind) {
    PendingControl::set(kind);
    MouseOverlay::bringToFront();
  }
  QByteArray project() const { return album_.read("\\sys.dat"); }
};

TEST_F(ToolPlacementTest, PageGroupPlacesItsFreeMembersAroundThePress) {
  // Only pagepic2 is marked as placed, which leaves members 1, 3 and 4 for the click to place.
  start({{"pagepic1", "visible", "false"}, {"pagepic2", "visible", "true"}, {"pagepic3", "visible", "false"}});
  pend("pagepic");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(150, 400));
  // The cells are worked out from the press at (150, 400): the right column starts at 150 + 65 + 3
  // = 218 and the upper row at 400 - 26 - 2 = 372. The cell at (150, 372) stays empty because the
  // taken member is skipped, not replaced by the next one.
  EXPECT_EQ(form_->Image43->geometry(), QRect(150, 400, 65, 26));
  EXPECT_EQ(form_->Image42->geometry(), QRect(218, 372, 65, 26));
  EXPECT_EQ(form_->Image44->geometry(), QRect(218, 400, 65, 26));  // no key counts as free
  // The project entry decides here, not the widget: Image41 is still hidden, yet pagepic2 counts
  // as taken and is neither shown nor given a position.
  EXPECT_TRUE(form_->Image41->isHidden());
  EXPECT_EQ(key("pagepic2", "top"), "?");
  for (const char* s : {"pagepic1", "pagepic3", "pagepic4"}) EXPECT_EQ(key(s, "visible"), "true") << s;
  EXPECT_EQ(key("pagepic3", "top"), "372");
  EXPECT_EQ(PendingControl::value(), "");
}

TEST_F(ToolPlacementTest, PairPlacesOnlyItsHiddenMemberAtTheRelease) {
  start();
  form_->SpeedButton38->setBounds(5, 5, 80, 40);
  // For this pair the widget's own state decides: no project row marks htm as placed, and showing
  // SpeedButton38 is enough to keep it where it is.
  form_->SpeedButton38->show();
  pend("htmmail");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_EQ(form_->SpeedButton39->geometry(), QRect(300, 200, 80, 40));
  EXPECT_EQ(form_->SpeedButton39->caption(), "给我写信");
  EXPECT_EQ(form_->SpeedButton38->pos(), QPoint(5, 5));
  EXPECT_EQ(key("htm", "top"), "?");
  EXPECT_EQ(key("mail", "left"), "300");
}

TEST_F(ToolPlacementTest, TextBoxPlacesOnlyWhileItsSectionIsFree) {
  windows_.add(Form8);
  start({{"memo", "visible", "false"}});
  // Hidden beforehand so that the loop after the click proves the placement shows these link
  // editor buttons again.
  for (int n = 55; n <= 74; ++n) Form8->button(n)->hide();
  pend("memo");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(40, 60));
  EXPECT_EQ(form_->Memo1->geometry(), QRect(40, 60, 161, 25));
  EXPECT_EQ(form_->Memo1->text(), "文本框");
  EXPECT_EQ(key("memo", "visible"), "true");
  for (int n = 55; n <= 74; ++n) EXPECT_FALSE(Form8->button(n)->isHidden()) << n;

  // Hiding the widget does not free the text box. The visible entry no longer says "false", so the
  // second click must leave Memo1 hidden.
  IniFile(album_.path("\\sys.dat")).WriteString("memo", "visible", "");
  form_->Memo1->hide();
  pend("memo");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(90, 90));
  EXPECT_TRUE(form_->Memo1->isHidden());
}

TEST_F(ToolPlacementTest, ToolLabelsAndTheChangingPicture) {
  start();
  form_->Label48->setAutoSize(false);
  // Starts transparent so that the opaque check below passes only if the placement changed it.
  form_->Label48->setTransparent(true);
  pend("formlabel");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(20, 30));
  EXPECT_EQ(form_->Label48->caption(), "调节窗体");
  EXPECT_EQ(form_->Label48->color(), 15780518);
  EXPECT_FALSE(form_->Label48->transparent());
  EXPECT_EQ(form_->Label48->size(), QSize(73, 17));

  // Stopped first, so finding it enabled afterwards shows that the placement started it.
  form_->Timer2->setEnabled(false);
  pend("changeforpic");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(60, 70));
  EXPECT_FALSE(form_->Image58->isHidden());
  EXPECT_TRUE(form_->Timer2->enabled());
}

TEST_F(ToolPlacementTest, RimWindowStandsAtThePressWithItsStartOffset) {
  start({{"move", "pic0", "\\DATA\\pic\\rim.bmp"}, {"move", "move1.top", "7"}, {"move", "move1.left", "9"}});
  album_.writePicture("\\DATA\\pic\\rim.bmp", QSize(40, 30), Qt::red);
  form_->SetBounds(25, 25, 750, 555);
  pend("rimform");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(200, 150));
  // The window stands at the main window's corner plus the press: 25 + 200 = 225 and 25 + 150 =
  // 175. The project keeps only the press part, as move0, so the stored position does not depend
  // on where the main window is.
  EXPECT_EQ(QPoint(Form29->Left(), Form29->Top()), QPoint(225, 175));
  EXPECT_EQ(QSize(Form29->Width(), Form29->Height()), QSize(40, 30));
  EXPECT_TRUE(Form29->isVisible());
  EXPECT_EQ(key("rimform", "visible"), "true");
  EXPECT_EQ(key("move", "move0.top"), "150");
  EXPECT_EQ(key("move", "move0.left"), "200");

  // Unlike the page group and the text box, a rim window that is already placed can be placed
  // again. Only move0 is rewritten; the move1 values from the project must survive.
  pend("rimform");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_EQ(key("move", "move0.top"), "20");
  EXPECT_EQ(key("move", "move0.left"), "10");
  EXPECT_EQ(key("move", "move1.top"), "7");
  EXPECT_EQ(key("move", "move1.left"), "9");
}

TEST_F(ToolPlacementTest, RimWindowWithoutAnyPictureIsNotPlaced) {
  start();
  Form29->hide();
  Form29->Image1->clearPicture();  // no built-in picture either
  pend("rimform");
  const QByteArray before = project();
  // Press and release are sent apart so that the checks run between them: the press alone must
  // already have turned the placement down, silently and without an undo step.
  press(form_->Image2, QPoint(200, 150));
  EXPECT_FALSE(Form29->isVisible());
  EXPECT_EQ(key("rimform", "visible"), "?");
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
  release(form_->Image2, QPoint(200, 150));
}

TEST_F(ToolPlacementTest, UnreadableRimPictureEndsThePressWithOneError) {
  start({{"move", "pic0", "\\DATA\\pic\\rim.bmp"}});
  album_.writeFile("\\DATA\\pic\\rim.bmp", "not a bitmap");
  pend("rimform");
  QTest::mouseClick(form_->Image2, Qt::LeftButton, {}, QPoint(200, 150));
  // The click sends both a press and a release, so a size of 1 also shows that the release does
  // not report the failure again.
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_FALSE(Form29->isVisible());
}

}  // namespace tool_placement_test
