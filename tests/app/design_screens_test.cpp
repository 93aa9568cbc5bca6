// The designer on a machine with two monitors (run on two offscreen screens:
// the primary one, 1024x768 at 1280,0, right of a 1280x800 one at 0,0).
#include <QGuiApplication>
#include <QScreen>

#include "app_fixture.h"
#include "platform/desktop_bounds.h"

namespace design_screens_test {

// The album window stands where the album puts it, which is on the screen
// that is not the primary one: the backdrop fills that screen (not the
// primary), and the palette runs down that screen at its left edge.
TEST_F(AppTest, OnTwoScreensTheBackdropAndThePaletteLieOnTheAlbumWindowsScreen) {
  if (QGuiApplication::screens().size() < 2) GTEST_SKIP() << "needs the two offscreen screens";
  album.writeProject({{"sys", "keep", "false"}});
  createAndStart();
  endStart();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
  QScreen* albumScreen = DesktopBounds::screenOf(Form3);
  ASSERT_NE(albumScreen, QGuiApplication::primaryScreen()) << "the album window is on the primary screen";
  const QRect area = albumScreen->geometry();
  EXPECT_EQ(Form2->geometry(), area);
  EXPECT_EQ(Form7->Top(), area.top());
  EXPECT_EQ(Form7->Height(), area.height());
  EXPECT_EQ(Form7->Edge(), area.left());
  EXPECT_EQ(Form7->Left(), area.left() + TForm7::kHiddenLeft);
  EXPECT_TRUE(area.contains(Form6->frameGeometry()));
}

}  // namespace design_screens_test
