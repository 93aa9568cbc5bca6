// The viewer on a machine with two monitors (run on two offscreen screens:
// the primary one, 1024x768 at 1280,0, right of a 1280x800 one at 0,0).
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "support/waits.h"
#include "viewer_fixture.h"

namespace viewer_screens_test {

QScreen* screenNamed(const QString& name) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->name() == name) return s;
  return nullptr;
}

// Opened with the pointer on the screen that is not the primary one, the
// viewer covers that screen at its own size, its control bar at that
// screen's bottom centre and the picture centred on it; moved to the other
// screen (as a window manager moves it), the bar follows and the picture is
// centred there again.
TEST_F(ViewerTest, OnTwoScreensTheViewerOpensWhereThePointerIsAndItsBarFollowsIt) {
  QScreen* side = screenNamed("side");
  QScreen* primary = screenNamed("primary");
  if (!side || !primary) GTEST_SKIP() << "needs the two offscreen screens (support/two_screens.json)";
  ASSERT_EQ(QGuiApplication::primaryScreen(), primary);
  QCursor::setPos(side->geometry().center());
  const QString photo = picture("a.jpg", {1600, 1000});
  openViewer(photo);
  EXPECT_EQ(viewer->geometry(), side->geometry());
  EXPECT_EQ(Form38->geometry(), QRect(384, 767, 513, 25));  // (1280 - 513) / 2, 800 - 25 - 8
  settle();
  EXPECT_EQ(viewer->Image1->geometry(), QRect(-160, -100, 1600, 1000));

  viewer->windowHandle()->setGeometry(primary->geometry());
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->windowHandle()->screen() == primary; }, kWaitMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(viewer->geometry(), primary->geometry());
  EXPECT_EQ(Form38->geometry(), QRect(1280 + 256, 735, 513, 25));
  EXPECT_TRUE(viewer->Timer1->enabled());
  settle();
  EXPECT_EQ(viewer->Image1->geometry(), QRect(-288, -116, 1600, 1000));

  // Opened again with the pointer there, it opens there.
  viewer->Close();
  QCursor::setPos(primary->geometry().center());
  viewer->Show();
  EXPECT_EQ(viewer->geometry(), primary->geometry());
}

}  // namespace viewer_screens_test
