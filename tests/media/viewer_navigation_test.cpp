#include "viewer_fixture.h"
#include <QWindow>
#include <QPushButton>


#include "dialogs/help_window.h"
#include "platform/speed_button.h"

namespace viewer_navigation_test {

class ViewerNavigation : public ViewerTest {
 protected:
  // Four pictures told apart by their widths: a 10, b 20, c 30, d 40.
  void openFour(const char* start = "b.bmp") {
    picture("a.bmp", {10, 8});
    picture("b.jpg", {20, 8});
    picture("c.bmp", {30, 8});
    picture("d.ptt", {40, 8});
    openViewer(pictures.filePath(start));
  }
  int shownWidth() const { return shownSize().width(); }
  void click(SpeedButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(ViewerNavigation, NextAndPreviousWrapAtTheEnds) {
  openFour("a.bmp");
  viewer->N2Click();
  EXPECT_EQ(shownEntry(), "d.ptt");
  EXPECT_EQ(shownWidth(), 40);
  viewer->N1Click();
  EXPECT_EQ(shownEntry(), "a.bmp");
  EXPECT_EQ(shownWidth(), 10);
  EXPECT_TRUE(viewer->Timer1->enabled());  // centred and drawn at the next tick
}

TEST_F(ViewerNavigation, OnePictureIsReloadedAndAnEmptyListDoesNothing) {
  const QString only = picture("only.bmp", {12, 9});
  openViewer(only);
  viewer->Image1->clearPicture();
  viewer->N1Click();
  EXPECT_EQ(shownSize(), QSize(12, 9));
  viewer->Image1->clearPicture();
  viewer->N2Click();
  EXPECT_EQ(shownSize(), QSize(12, 9));

  QFile::remove(only);
  viewer->FileListBox1->reread();
  ASSERT_TRUE(viewer->FileListBox1->isEmpty());
  viewer->N1Click();
  viewer->N2Click();
  Form38->FlatSpeedButton9Click();
  Form38->FlatSpeedButton5Click();
  viewer->Timer4Timer();
  viewer->Timer3Timer();
  EXPECT_EQ(shownSize(), QSize(12, 9));
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

TEST_F(ViewerNavigation, APictureChangedAfterItWasDecodedAheadIsReadAgain) {
  openFour("a.bmp");
  viewer->N1Click();  // b.jpg; c.bmp is decoded ahead
  picture("c.bmp", {33, 8});
  viewer->N1Click();
  EXPECT_EQ(shownWidth(), 33);
}

TEST_F(ViewerNavigation, SlideShowShowsTheTransitionHidesTheBarsAndStepsWithoutStyleZero) {
  openFour("a.bmp");
  ASSERT_TRUE(Form38->isVisible());
  viewer->N3->trigger();  // "幻灯片播放"
  EXPECT_TRUE(viewer->N3->isChecked());
  EXPECT_TRUE(viewer->PicShow1->isVisible());
  EXPECT_FALSE(Form38->isVisible());
  EXPECT_TRUE(viewer->Timer3->enabled());
  EXPECT_FALSE(viewer->Timer2->enabled());
  EXPECT_EQ(viewer->cursor().shape(), Qt::ArrowCursor);

  // Steps: a new picture for the transition only, never style 0; a step
  // while a transition runs waits.
  viewer->PicShow1->stop();
  for (int step = 0; step < 40; ++step) {
    viewer->Timer3Timer();
    EXPECT_NE(viewer->PicShow1->Style(), 0);
    EXPECT_FALSE(viewer->Timer3->enabled());
    viewer->Timer3Timer();  // the transition still runs: nothing
    viewer->PicShow1->stop();
  }
  EXPECT_EQ(ViewerFileIndex, 0);  // 40 steps round four pictures
  EXPECT_EQ(shownEntry(), "a.bmp");
  viewer->Timer3Timer();
  viewer->PicShow1->stop();
  EXPECT_EQ(viewer->PicShow1->pictureSize(), QSize(20, 8));
  EXPECT_EQ(shownWidth(), 10);  // Image1 untouched

  // Each completion restarts the wait with the checked interval.
  viewer->N201->trigger();  // "20秒"
  EXPECT_EQ(pref("picshow3"), 4);
  EXPECT_TRUE(viewer->N201->isChecked());
  EXPECT_FALSE(viewer->N151->isChecked());
  viewer->PicShow1Complete();
  EXPECT_EQ(viewer->Timer3->interval(), 20000);
  EXPECT_TRUE(viewer->Timer3->enabled());

  viewer->N20->trigger();  // "清除前一图片"
  EXPECT_EQ(pref("picshow2"), 1);

  // "退出幻灯片播放" goes on from the picture the show reached.
  viewer->N18->trigger();
  EXPECT_FALSE(viewer->PicShow1->isVisible());
  EXPECT_FALSE(viewer->N3->isChecked());
  EXPECT_FALSE(viewer->Timer3->enabled());
  EXPECT_EQ(shownWidth(), 20);
  EXPECT_TRUE(Form38->isVisible());
  EXPECT_EQ(viewer->cursor().shape(), Qt::OpenHandCursor);
}

// A picture of the folder that cannot be shown is said aside, once while its
// box shows, and the show goes on with the next one at the next tick.
TEST_F(ViewerNavigation, ASlideShowGoesOnPastADamagedPicture) {
  openFour("a.bmp");
  writeBytes(pictures.filePath("c.bmp"), "BM not a bitmap");
  viewer->N3->trigger();
  for (const char* step : {"b", "c", "d", "a"}) {
    viewer->PicShow1->stop();
    viewer->PicShow1Complete();  // the transition's end: the wait for the next tick
    viewer->Timer3Timer();
    EXPECT_TRUE(viewer->Timer3->enabled() || viewer->PicShow1->busy()) << "the show stopped at " << step;
  }
  viewer->PicShow1->stop();
  EXPECT_EQ(viewer->PicShow1->pictureSize(), QSize(10, 8)) << "a, past c";
  EXPECT_EQ(services->messages->errors.size(), 1) << services->messages->errors.join('|').toStdString();
  EXPECT_EQ(services->messages->asides, services->messages->errors);
}

TEST_F(ViewerNavigation, TheSlideShowMenuOpensOnlyOverTheTransitionAndLeavesThePictureWhenSwitchedOff) {
  openFour("a.bmp");
  QTest::mousePress(viewer->PicShow1, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_FALSE(viewer->PopupMenu2->isVisible());  // no slide show: PicShow1 is hidden anyway
  viewer->N3->trigger();
  QTest::mousePress(viewer->PicShow1, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_TRUE(viewer->PopupMenu2->isVisible());
  EXPECT_FALSE(viewer->PopupMenu1->isVisible());
  viewer->PopupMenu2->hide();
  viewer->PicShow1->stop();
  viewer->Timer3Timer();
  viewer->N3->trigger();  // unchecked: off, the picture from before the show stays
  EXPECT_FALSE(viewer->PicShow1->isVisible());
  EXPECT_EQ(shownWidth(), 10);
  EXPECT_EQ(ViewerFileIndex, 1);
  EXPECT_FALSE(Form38->isVisible());  // the bars stay hidden
}

TEST_F(ViewerNavigation, KeysDuringASlideShow) {
  openFour("a.bmp");
  QTest::keyClick(viewer, Qt::Key_Return);
  ASSERT_TRUE(viewer->PicShow1->isVisible());
  EXPECT_TRUE(viewer->N3->isChecked());
  QTest::keyClick(viewer, Qt::Key_Space);  // no stepping during a slide show
  QTest::keyClick(viewer, Qt::Key_Backspace);
  EXPECT_EQ(ViewerFileIndex, 0);
  QTest::keyClick(viewer, 'n');
  EXPECT_EQ(pref("picshow1"), 1);
  EXPECT_TRUE(viewer->PicShow1->Stretch() && viewer->PicShow1->StretchFine());
  QTest::keyClick(viewer, 'b');
  EXPECT_EQ(pref("picshow1"), 0);
  QTest::keyClick(viewer, 'N', Qt::ShiftModifier);  // "N" is another key
  EXPECT_EQ(pref("picshow1"), 0);
  QTest::keyClick(viewer, 'v');
  EXPECT_TRUE(viewer->N20->isChecked());
  EXPECT_EQ(pref("picshow2"), -999);  // this run only
  QTest::keyClick(viewer, 'V', Qt::ShiftModifier);
  EXPECT_TRUE(viewer->N20->isChecked());
  QTest::keyClick(viewer, Qt::Key_Return);
  EXPECT_FALSE(viewer->PicShow1->isVisible());
  EXPECT_FALSE(viewer->N3->isChecked());
  EXPECT_FALSE(viewer->Timer4->enabled());
  EXPECT_EQ(Form38->FlatSpeedButton7->caption(), "|>");
}

TEST_F(ViewerNavigation, AutoPlayKeepsItsIntervalUntilRestartedAndNextStopsIt) {
  openFour("a.bmp");
  viewer->N51->trigger();  // "5秒"
  viewer->N27->trigger();  // "自动播放"
  EXPECT_TRUE(viewer->N27->isChecked());
  EXPECT_EQ(Form38->FlatSpeedButton7->caption(), "||");
  EXPECT_EQ(viewer->Timer4->interval(), 5000);
  viewer->N110->trigger();  // "1分"
  EXPECT_EQ(viewer->Timer3->interval(), 60000);
  EXPECT_EQ(viewer->Timer4->interval(), 5000);
  viewer->Timer5->setEnabled(true);
  viewer->Timer4Timer();
  EXPECT_EQ(shownEntry(), "b.jpg");
  EXPECT_FALSE(viewer->Timer5->enabled());
  EXPECT_TRUE(viewer->Timer4->enabled());
  viewer->N1Click();
  EXPECT_EQ(Form38->FlatSpeedButton7->caption(), "|>");
  EXPECT_FALSE(viewer->N27->isChecked());
  EXPECT_FALSE(viewer->Timer4->enabled());
  // The bar's button twice: on and off again.
  click(Form38->FlatSpeedButton7);
  EXPECT_TRUE(viewer->N27->isChecked());
  EXPECT_EQ(viewer->Timer4->interval(), 60000);
  click(Form38->FlatSpeedButton7);
  EXPECT_FALSE(viewer->N27->isChecked());
  EXPECT_FALSE(viewer->Timer4->enabled());
}

TEST_F(ViewerNavigation, ControlBarFirstLastAndBestFit) {
  openFour("b.jpg");
  click(Form38->FlatSpeedButton7);  // auto play on; the jump stops it
  click(Form38->FlatSpeedButton9);  // ">|"
  EXPECT_EQ(ViewerFileIndex, 3);
  EXPECT_EQ(shownWidth(), 40);
  EXPECT_EQ(Form38->FlatSpeedButton7->caption(), "|>");
  click(Form38->FlatSpeedButton5);  // "|<"
  EXPECT_EQ(ViewerFileIndex, 0);
  click(Form38->FlatSpeedButton8);  // ">"
  EXPECT_EQ(ViewerFileIndex, 1);
  click(Form38->FlatSpeedButton6);  // "<"
  EXPECT_EQ(ViewerFileIndex, 0);

  click(Form38->FlatSpeedButton4);  // "最适合缩放"
  EXPECT_TRUE(viewer->N8->isChecked());
  EXPECT_TRUE(viewer->Image1->isVisible());
  EXPECT_EQ(viewer->Image1->geometry(), viewer->rect());
  EXPECT_FALSE(viewer->Timer2->enabled());
  click(Form38->FlatSpeedButton4);
  EXPECT_FALSE(viewer->N8->isChecked());
  EXPECT_FALSE(viewer->Image1->isVisible());
  EXPECT_EQ(viewer->Image1->size(), QSize(10, 8));
  EXPECT_TRUE(PopupMenus::autoPopup("Tform27", "PopupMenu1"));

  // The bar's layout.
  EXPECT_EQ(Form38->size(), QSize(513, 25));
  EXPECT_EQ(Form38->FlatSpeedButton3->geometry(), QRect(168, 0, 73, 25));
  EXPECT_EQ(Form38->FlatSpeedButton9->geometry(), QRect(472, 0, 41, 25));
  EXPECT_EQ(Form38->AlphaBlendValue(), 180);
  EXPECT_EQ(Form38->FormStyle(), Form::fsStayOnTop);

  // Keys pressed on the bar act on the viewer.
  QTest::keyClick(Form38, Qt::Key_Space);
  EXPECT_EQ(ViewerFileIndex, 1);
}

TEST_F(ViewerNavigation, KeysWhileViewing) {
  openFour("a.bmp");
  QTest::keyClick(viewer, 'B', Qt::ShiftModifier);
  QTest::keyClick(viewer, 'V', Qt::ShiftModifier);
  EXPECT_FALSE(viewer->PicShow1->isVisible());
  EXPECT_FALSE(viewer->N20->isChecked());
  QTest::keyClick(viewer, '0');
  EXPECT_TRUE(viewer->N8->isChecked());
  QTest::keyClick(viewer, '/');
  EXPECT_FALSE(viewer->N8->isChecked());
  QTest::keyClick(viewer, '0');
  QTest::keyClick(viewer, '\\');  // actual size
  EXPECT_FALSE(viewer->N8->isChecked());
  EXPECT_FALSE(viewer->Image1->isVisible());
  EXPECT_EQ(viewer->Image1->size(), QSize(10, 8));
  QTest::keyClick(viewer, Qt::Key_Space);
  EXPECT_EQ(ViewerFileIndex, 1);
  QTest::keyClick(viewer, Qt::Key_Backspace);
  EXPECT_EQ(ViewerFileIndex, 0);
  QTest::keyClick(viewer, '+');
  EXPECT_EQ(viewer->Image1->size(), QSize(12, 10));
  QTest::keyClick(viewer, '-');  // a mean of 11 pixels: no smaller
  EXPECT_EQ(viewer->Image1->size(), QSize(12, 10));
  // The music keys need the background music: nothing here.
  QTest::keyClick(viewer, '4');
  EXPECT_EQ(ViewerFileIndex, 0);
}

TEST_F(ViewerNavigation, EscapeEndsTheProgramUnlessTheManagerIsShowing) {
  openFour("a.bmp");
  QSignalSpy ends(Form1, &TForm1::programEnds);
  Form42->Show();
  QTest::keyClick(viewer, Qt::Key_Escape);
  EXPECT_EQ(ends.count(), 0);
  EXPECT_FALSE(viewer->isVisible());
  Form42->Hide();
  viewer->N13Click();
  EXPECT_EQ(ends.count(), 1);
}

// The desktop's close (Alt+F4, the window manager's close) is the exit, as Escape.
TEST_F(ViewerNavigation, AltF4IsTheExitAsEscape) {
  openFour("a.bmp");
  QSignalSpy ends(Form1, &TForm1::programEnds);
  Form42->Show();
  QTest::keyClick(viewer->windowHandle(), Qt::Key_F4, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(ends.count(), 0);
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_TRUE(Form42->isVisible());
  Form42->Hide();
  viewer->Show();
  QTest::keyClick(viewer->windowHandle(), Qt::Key_F4, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(ends.count(), 1);
}

TEST_F(ViewerNavigation, TheDownArrowScrollsSixPixelsATickToTheBottomEdge) {
  openViewer(save("tall.bmp", pattern({2000, 1100})));
  settle();
  viewer->Image1->setTop(0);
  QTest::keyPress(viewer, Qt::Key_Down);
  EXPECT_TRUE(viewer->Timer8->enabled());
  EXPECT_FALSE(viewer->Timer2->enabled());
  viewer->Timer8Timer();
  EXPECT_EQ(viewer->Image1->top(), -6);
  int ticks = 1;
  while (viewer->Timer8->enabled() && ticks < 100) {
    viewer->Timer8Timer();
    ++ticks;
  }
  EXPECT_EQ(viewer->Image1->top(), -332);
  EXPECT_TRUE(viewer->Timer2->enabled());
  QTest::keyRelease(viewer, Qt::Key_Down);
  QTest::keyPress(viewer, Qt::Key_Up);  // and back to the top
  while (viewer->Timer6->enabled() && ticks < 200) {
    viewer->Timer6Timer();
    ++ticks;
  }
  EXPECT_EQ(viewer->Image1->top(), 0);
  QTest::keyRelease(viewer, Qt::Key_Up);
  EXPECT_FALSE(viewer->Timer6->enabled());
}

TEST_F(ViewerNavigation, ArrowsDoNothingForAPictureLargerOneWayOnlyOrInBestFit) {
  openViewer(save("wide.bmp", pattern({2000, 500})));
  settle();
  QTest::keyPress(viewer, Qt::Key_Left);
  EXPECT_FALSE(viewer->Timer5->enabled());
  QTest::keyRelease(viewer, Qt::Key_Left);
}

TEST_F(ViewerNavigation, HelpDisablesTheViewerAndItsCloseEnablesItAgain) {
  openFour("a.bmp");
  viewer->N24->trigger();
  EXPECT_EQ(services->messages->beeps, 1);
  EXPECT_TRUE(Form41->isVisible());
  EXPECT_FALSE(viewer->isEnabled());
  EXPECT_FALSE(Form38->isEnabled());
  EXPECT_EQ(Form41->label(1)->caption(), "<Tessaly>可以浏览Bmp、Jpg格式的图片，其快捷操作如下：");
  QTest::mouseClick(Form41->XP_Button1, Qt::LeftButton);
  EXPECT_FALSE(Form41->isVisible());
  EXPECT_TRUE(viewer->isEnabled());
  EXPECT_TRUE(Form38->isEnabled());
}

TEST_F(ViewerNavigation, WithTheManagerShowingNextRefreshesItsPreviewExceptAfterAJpeg) {
  openFour("a.bmp");
  Form42->Show();  // its reload previews a.bmp
  viewer->N1Click();  // b.jpg
  EXPECT_EQ(Form42->Label13->caption(), "a.bmp");
  viewer->N1Click();  // c.bmp
  EXPECT_EQ(Form42->Label13->caption(), "c.bmp");
  EXPECT_EQ(Form42->Image13->pictureSize(), QSize(30, 8));
  viewer->N2Click();  // previous never refreshes it
  EXPECT_EQ(Form42->Label13->caption(), "c.bmp");
}

}  // namespace viewer_navigation_test
