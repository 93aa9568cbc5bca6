// The titles of the program's boxes: a desktop numbers windows that carry
// the same title and cuts a title that does not fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include "platform/box_titles.h"
#include "support/waits.h"

namespace box_titles_test {

class BoxTitlesTest : public ::testing::Test {
 protected:
  void TearDown() override { BoxTitles::setAlbumName(QString()); }
};

// A box the program gives no caption of its own takes the album's name, and
// never a title a shown window of the program carries already: an untitled
// window shows the program's name.
TEST_F(BoxTitlesTest, ABoxTakesATitleNoShownWindowCarries) {
  const QString program = QCoreApplication::applicationName();
  BoxTitles::setAlbumName(QStringLiteral("四季相册"));
  QWidget untitled;  // as the album's main window
  untitled.show();
  EXPECT_EQ(BoxTitles::titleFor(program), "四季相册");
  EXPECT_EQ(BoxTitles::titleFor(QString()), "四季相册");
  EXPECT_EQ(BoxTitles::titleFor(QStringLiteral("信息")), "信息");  // a caption of its own stays
  QWidget album;
  album.setWindowTitle(QStringLiteral("四季相册"));
  album.show();
  untitled.hide();
  EXPECT_EQ(BoxTitles::titleFor(program), program);
  // Without an album (the picture viewer): the program's name.
  BoxTitles::setAlbumName(QString());
  EXPECT_EQ(BoxTitles::titleFor(program), program);
}

// A message box and an input box, shown, are wide enough for their titles.
TEST_F(BoxTitlesTest, BoxesAreWideEnoughForTheirTitles) {
  const QString title = QStringLiteral("创建目录创建目录");
  QMessageBox box(QMessageBox::Information, title, QStringLiteral("好"), QMessageBox::Ok);
  BoxTitles::keepRoom(box);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_GE(box.width(), BoxTitles::roomFor(title));
  QInputDialog input;
  input.setWindowTitle(title);
  input.setLabelText(QStringLiteral("名称："));
  BoxTitles::keepRoom(input);
  input.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&input));
  EXPECT_GE(input.width(), BoxTitles::roomFor(title));
  EXPECT_GT(BoxTitles::roomFor(title), BoxTitles::roomFor(QStringLiteral("创建")));
}

}  // namespace box_titles_test
