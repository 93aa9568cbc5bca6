/*
 * Steps the rim window (Form29) through its motion by calling the timer handlers directly, so no
 * test waits for real time. Timer1 begins a forward leg and Timer2 walks it; Timer3 and Timer4 do
 * the same for the way back, and Timer5 removes records. Edit1 holds the state: "vorn" while going
 * forward, "tallisk" while going back, "morvesh" when standing. Positions are offsets from the
 * main window, kept in RimOffsetLeft and RimOffsetTop. Other tests cover the window's shape,
 * dragging and the design-time menu.
 */
#include <QPainter>

#include "windows_fixture.h"

namespace rim_window_test {

class RimWindowTest : public WindowsTest {
 protected:
  void startRim(IniRows rows) {
    // The default picture is written before start() makes the windows, so it is on disk whenever
    // they want to load it.
    album_.writePicture("\\DATA\\pic\\rimform.bmp", QSize(30, 20), Qt::red);
    start(rows);
    Form3->SetBounds(100, 100, 400, 300);
  }
  // offset() is what the window has recorded and place() is where it really stands; tests compare
  // both because a walk must keep the two in step.
  QPoint offset() const { return {RimOffsetLeft, RimOffsetTop}; }
  QPoint place() const { return {Form29->Left() - Form3->Left(), Form29->Top() - Form3->Top()}; }
  // Ticks of the running walk timer until it hands over; their number.
  int walk(Timer* walker) {
    // The count includes the last tick, which moves nothing and just notices the arrival, so a leg
    // of 2 pixels gives 3. The limit of 1000 ends a walk that would not arrive instead of hanging
    // the test.
    int ticks = 0;
    while (walker->enabled() && ticks < 1000) {
      walker == Form29->Timer2 ? Form29->Timer2Timer() : Form29->Timer4Timer();
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(RimWindowTest, TheRegionLeavesOutTheCornerColourEverywhere) {
  start({});
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // The painter is a temporary and is destroyed at the end of this statement, so it has let go of
  // the picture before setPixel changes it.
  QPainter(&picture).fillRect(2, 2, 10, 6, Qt::blue);
  picture.setPixel(5, 4, qRgb(255, 255, 255));  // a hole inside the figure
  picture.setPixel(15, 9, qRgb(0, 0, 255));     // alone on the bottom row
  Form29->Image1->setPicture(picture);
  Form29->FitToPicture();
  // White is the corner colour, so white pixels drop out even when enclosed by blue. The lone
  // pixel at 15, 9 makes sure that the bottom row is scanned too.
  QRegion expected = QRegion(2, 2, 10, 6) - QRegion(5, 4, 1, 1) + QRegion(15, 9, 1, 1);
  EXPECT_EQ(Form29->Region(), expected);
  EXPECT_EQ(Form29->ClientWidth(), 20);

  // A picture in one colour consists of corner colour throughout, so its region would be empty and
  // would leave nothing of the window to see.
  QImage plain(8, 8, QImage::Format_RGB32);
  plain.fill(Qt::green);
  Form29->Image1->setPicture(plain);
  Form29->Button1Click();
  EXPECT_EQ(Form29->Region(), expected) << "no figure: the old region stays";
}

TEST_F(RimWindowTest, OneRecordIsWalkedDiagonallyThenSideways) {
  album_.writePicture("\\data\\p1.bmp", QSize(12, 9), Qt::blue);
  startRim({{"sys", "keep", "true"}, {"move", "move", "1"}, {"move", "move1.top", "3"},
            {"move", "move1.left", "-7"}, {"move", "time", "40"}, {"move", "mode", "0"},
            {"move", "pic1", "\\data\\p1.bmp"}});
  Form29->PlaceAtStart();
  Form29->FormActivate();
  EXPECT_EQ(Form29->Edit1->text(), "vorn");
  EXPECT_TRUE(Form29->Timer1->enabled());
  EXPECT_EQ(Form29->Timer2->interval(), 40);
  Form29->Timer1Timer();
  EXPECT_EQ(Form29->Image1->pictureSize(), QSize(12, 9)) << "the record's picture on its leg";
  EXPECT_EQ(Form29->ClientWidth(), 12);
  // Points are left, top. Both axes move one pixel a tick until each reaches its own target: top
  // is done after 3 ticks, then left goes on alone to -7, which makes 7 ticks in all.
  const QPoint steps[] = {{-1, 1}, {-2, 2}, {-3, 3}, {-4, 3}, {-5, 3}, {-6, 3}, {-7, 3}};
  for (const QPoint& s : steps) {
    Form29->Timer2Timer();
    EXPECT_EQ(place(), s);
    EXPECT_EQ(offset(), s);
  }
  EXPECT_TRUE(Form29->Timer2->enabled());
  Form29->Timer2Timer();  // the 8th tick notices the arrival
  EXPECT_FALSE(Form29->Timer2->enabled());
  EXPECT_TRUE(Form29->Timer1->enabled());
  // No record is left and mode 0 asks for no repeat, so the window stands and neither timer runs
  // on.
  Form29->Timer1Timer();
  EXPECT_EQ(Form29->Edit1->text(), "morvesh");
  EXPECT_FALSE(Form29->Timer1->enabled());
  EXPECT_FALSE(Form29->Timer2->enabled());
}

TEST_F(RimWindowTest, AfterTheLastRecordTheModeDecides) {
  album_.writePicture("\\data\\p0.bmp", QSize(7, 7), Qt::blue);
  startRim({{"sys", "keep", "true"}, {"move", "move", "1"}, {"move", "move1.top", "2"},
            {"move", "move1.left", "0"}, {"move", "mode", "1"}, {"move", "pic0", "\\data\\p0.bmp"}});
  Form29->PlaceAtStart();
  Form29->FormActivate();
  Form29->Timer1Timer();
  // Two ticks cover the 2 pixels down and the third notices the arrival.
  EXPECT_EQ(walk(Form29->Timer2), 3);
  // A picture of another size is put in first, so the 7 by 7 found afterwards shows that pic0 was
  // really loaded again.
  Form29->Image1->setPicture(QImage(3, 3, QImage::Format_RGB32));
  Form29->Timer1Timer();  // mode 1: back to the start with pic0, walking again
  EXPECT_EQ(place(), QPoint(0, 0));
  EXPECT_EQ(Form29->Image1->pictureSize(), QSize(7, 7));
  EXPECT_TRUE(Form29->Timer2->enabled());
  EXPECT_EQ(RimMoveIndex, 1);

  // Mode 2: back to the start, then forward again.
  write("move", "mode", "2");
  walk(Form29->Timer2);
  Form29->Timer1Timer();
  EXPECT_EQ(Form29->Edit1->text(), "tallisk");
  Form29->Timer3Timer();
  EXPECT_EQ(walk(Form29->Timer4), 1) << "the first leg back targets the last record itself";
  Form29->Timer3Timer();
  // The second leg back goes from top 2 to the start at 0: two moving ticks and the one that
  // notices.
  EXPECT_EQ(walk(Form29->Timer4), 3);
  EXPECT_EQ(place(), QPoint(0, 0));
  // At the start nothing is left to walk back, so this tick turns the motion forward again and
  // hands over to Timer1.
  Form29->Timer3Timer();
  EXPECT_EQ(Form29->Edit1->text(), "vorn");
  EXPECT_TRUE(Form29->Timer1->enabled());
}

TEST_F(RimWindowTest, NoRecordsOrDesignTimeLeaveTheWindowStanding) {
  startRim({{"sys", "keep", "true"}});
  Form29->FormActivate();
  EXPECT_EQ(Form29->Edit1->text(), "morvesh");
  EXPECT_FALSE(Form29->Timer1->enabled());
  EXPECT_TRUE(Form29->Timer6->enabled());

  // Edit1 is emptied so that a state set by the second activation could not be mistaken for the
  // one left from the first.
  Form29->Edit1->setText("");
  write("sys", "keep", "false");
  write("move", "move", "2");
  Form29->FormActivate();
  EXPECT_EQ(Form29->Edit1->text(), "");
  EXPECT_FALSE(Form29->Timer1->enabled());
  EXPECT_EQ(SettingsIniPath, album_.path("\\sys.dat"));
}

TEST_F(RimWindowTest, APressPausesTheWalkAndTheReleaseResumesIt) {
  // The target is 20 pixels away, so the walk is still under way when the mouse is pressed.
  startRim({{"sys", "keep", "true"}, {"move", "move", "1"}, {"move", "move1.top", "20"}});
  Form29->show();
  Form29->FormActivate();
  Form29->Timer1Timer();
  ASSERT_TRUE(Form29->Timer2->enabled());
  QTest::mousePress(Form29, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_FALSE(Form29->Timer2->enabled());
  QTest::mouseRelease(Form29, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(Form29->Timer2->enabled());

  // The walk is running again at this point. The press stops it as before, but with the motion
  // settings open the release must not restart it.
  Form30->show();
  QTest::mousePress(Form29, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(Form29, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_FALSE(Form29->Timer2->enabled()) << "the motion settings hold the walk";
}

TEST_F(RimWindowTest, DraggingAtPlayTimeTakesTheWindowsTheAlbumAllows) {
  startRim({{"sys", "keep", "true"}, {"rimform", "go", "0"}, {"form15", "wecango", "1"},
            {"form14", "wecango", "1"}});
  Form29->SetBounds(150, 150, 30, 20);
  Form15->SetBounds(600, 100, 487, 349);
  Form14->SetBounds(50, 50, 183, 280);
  Form29->show();
  drag(Form29, QPoint(5, 5), QPoint(15, 9));
  // The pointer moves by 10, 4. With go 0 the rim and main windows stay, and the settings window
  // alone is seen to take that distance.
  EXPECT_EQ(QPoint(Form15->Left(), Form15->Top()), QPoint(610, 104));
  EXPECT_EQ(QPoint(Form29->Left(), Form29->Top()), QPoint(150, 150));
  EXPECT_EQ(QPoint(Form3->Left(), Form3->Top()), QPoint(100, 100));

  write("rimform", "go", "1");
  drag(Form29, QPoint(5, 5), QPoint(15, 9));
  EXPECT_EQ(QPoint(Form29->Left(), Form29->Top()), QPoint(160, 154));
  EXPECT_EQ(QPoint(Form3->Left(), Form3->Top()), QPoint(110, 104));
  // Form14 has moved 10, 4 in total over the two drags, so the first one, with go 0, left it where
  // it was.
  EXPECT_EQ(QPoint(Form14->Left(), Form14->Top()), QPoint(60, 54));
  // The main window went along, so the stored offset is unchanged: 160 - 110 and 154 - 104.
  EXPECT_EQ(offset(), QPoint(50, 50));
}

// A drag is many moves: the settings window follows the pointer, move by
// move, whether the rim window stays ([rimform] go 0) or goes along.
TEST_F(RimWindowTest, TheSettingsWindowFollowsTheWholeDragByThePointersWay) {
  for (const char* go : {"0", "1"}) {
    SCOPED_TRACE(go);
    startRim({{"sys", "keep", "true"}, {"rimform", "go", go}, {"form15", "wecango", "1"}});
    Form29->SetBounds(150, 150, 30, 20);
    Form15->SetBounds(192, 100, 487, 349);
    Form29->show();
    const QPoint start = Form29->pos();
    QTest::mousePress(Form29, Qt::LeftButton, {}, QPoint(5, 5));
    for (int step = 1; step <= 5; ++step) {
      // The pointer 10 pixels further each time, where the rim window now is.
      const QPoint pointer = start + QPoint(5, 5) + QPoint(10 * step, 0);
      // Mouse positions are relative to the window, so its current place is subtracted. If it
      // follows, the pointer is at x 15 in it at each step; if it stays, x grows from 15 to 55.
      // Distances measured without regard to this would add up wrongly over several moves.
      moveOver(Form29, pointer - Form29->pos(), Qt::LeftButton);
    }
    QTest::mouseRelease(Form29, Qt::LeftButton, {}, start + QPoint(55, 5) - Form29->pos());
    EXPECT_EQ(QPoint(Form15->Left(), Form15->Top()), QPoint(242, 100)) << "50 pixels of pointer, 50 of window";
    EXPECT_EQ(Form29->Left(), QString(go) == "1" ? 200 : 150);
    // start() adds the windows again on the next pass, so this pass has to remove its own first.
    windows_.clear();
  }
}

TEST_F(RimWindowTest, AtDesignTimeTheReleaseStoresTheStart) {
  startRim({{"sys", "keep", "false"}});
  designTime();
  Form29->SetBounds(150, 130, 30, 20);
  Form29->show();
  drag(Form29, QPoint(5, 5), QPoint(15, 9));
  EXPECT_EQ(QPoint(Form29->Left(), Form29->Top()), QPoint(150, 130)) << "移动 not ticked";
  // The stored start is the window's place less the main window's: top 130 - 100, left 150 - 100.
  EXPECT_EQ(key("move", "move0.top"), "30");
  EXPECT_EQ(key("move", "move0.left"), "50");
  EXPECT_FALSE(backupTaken());

  // With the item ticked the drag moves the window by 10, so left becomes 60, and this change is
  // covered by an undo backup.
  Form29->N1->setChecked(true);
  drag(Form29, QPoint(5, 5), QPoint(15, 9));
  EXPECT_EQ(key("move", "move0.left"), "60");
  EXPECT_TRUE(backupTaken());
}

TEST_F(RimWindowTest, DeleteRemovesTheRecordsOneATick) {
  startRim({{"sys", "keep", "false"}, {"rimform", "visible", "true"}, {"move", "move", "3"},
            {"move", "mode", "2"}, {"move", "time", "50"}, {"move", "pic0", "\\data\\x.bmp"},
            {"move", "move1.top", "1"}, {"move", "move1.left", "1"}, {"move", "move2.top", "2"},
            {"move", "move2.left", "2"}, {"move", "pic2", "\\data\\y.bmp"}, {"move", "move3.top", "3"},
            {"move", "move3.left", "3"}});
  Form29->show();
  // The menu item hides the window and restores the default picture at once; the records are left
  // to Timer5, one a tick.
  Form29->N6->trigger();
  EXPECT_FALSE(Form29->isVisible());
  EXPECT_EQ(key("move", "pic0"), "\\DATA\\pic\\rimform.bmp");
  EXPECT_EQ(key("rimform", "visible"), "false");
  EXPECT_EQ(Form29->Image1->pictureSize(), QSize(30, 20));
  EXPECT_TRUE(Form29->Timer5->enabled());
  for (int tick = 0; tick < 3; ++tick) Form29->Timer5Timer();
  EXPECT_EQ(key("move", "move"), "0");
  for (const char* k : {"move1.top", "move2.left", "pic2", "move3.top"}) EXPECT_EQ(key("move", k), "<none>") << k;
  // Three ticks removed the three records; a fourth finds none and switches the timer off. Mode
  // and time belong to the motion as a whole and survive.
  Form29->Timer5Timer();
  EXPECT_FALSE(Form29->Timer5->enabled());
  EXPECT_EQ(key("move", "mode"), "2");
  EXPECT_EQ(key("move", "time"), "50");
  EXPECT_TRUE(backupTaken());
}

TEST_F(RimWindowTest, APictureThatCannotBeReadIsReportedOnce) {
  album_.writeFile("\\data\\bad.bmp", "not a bitmap");
  startRim({{"sys", "keep", "true"}, {"move", "move", "1"}, {"move", "move1.top", "1"},
            {"move", "pic1", "\\data\\bad.bmp"}, {"move", "mode", "1"}});
  Form29->FormActivate();
  const QSize before = Form29->Image1->pictureSize();
  // Mode 1 comes back to the same record lap after lap, so without a memory of the failure the
  // user would get a message each time round.
  for (int lap = 0; lap < 3; ++lap) {
    Form29->Timer1Timer();
    walk(Form29->Timer2);
  }
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_EQ(Form29->Image1->pictureSize(), before);
  EXPECT_EQ(Form29->Edit1->text(), "vorn") << "the motion goes on";
}

}  // namespace rim_window_test
