// The viewer in a playing album: the main window's sub pictures hand it their
// linked pictures, and its steps go through the main window's item stepper.
#include "viewer_fixture.h"

#include "links/link_file.h"
#include "platform/speed_button.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/project_ini.h"
#include "windows/settings_window.h"

namespace viewer_album_test {

class ViewerInAlbum : public ViewerTest {
 protected:
  // Main picture 1 with two pages: 20 items on page 1, 2 on page 2. Item i
  // of page p links the picture "\data\l<p>_<i>.bmp", (10 p + i) pixels wide.
  void startAlbum() {
    album.writePicture("\\data\\p.bmp", QSize(4, 4), Qt::blue);
    IniRows links{{"picture", "line", "2"}};
    for (int p = 1; p <= 2; ++p)
      for (int i = 1; i <= (p == 2 ? 2 : LinkFile::kItems); ++i) {
        const QString section = QStringLiteral("picture%1").arg(i);
        const QString link = QStringLiteral("\\data\\l%1_%2.bmp").arg(p).arg(i);
        album.writePicture(link, QSize(10 * p + i, 5), Qt::red);
        links.push_back({section, "pic" + QString::number(p), "\\data\\p.bmp"});
        links.push_back({section, "line" + QString::number(p), link});
      }
    album.writeIni("\\data\\spicture1.ini", links);
    IniRows rows{{"sys", "keep", "true"},
                 {"lines", "caption", "关闭连接"},
                 {"lines", "caption2", "启动连接"},
                 {"ende", "caption", "自动激活"},
                 {"ende", "caption2", "非自动激活"}};
    for (int i = 1; i <= LinkFile::kItems; ++i) rows.push_back({QStringLiteral("picture%1").arg(i), "visible", "true"});
    album.writeProject(rows);
    playState() = PlayState();
    createWindows();
    OpenProjectIni(album.path("\\sys.dat"));
    // Links open in the viewer: links off, auto-activation on.
    Form15->SpeedButton39->setCaption("启动连接");
    Form15->SpeedButton40->setCaption("自动激活");
    Form3->Image8Click();
    Form3->Button11->setCaption(QString());
    Form3->SpeedButton44Click();  // item 1 of page 1 opens the viewer
  }
  void TearDown() override {
    ViewerTest::TearDown();
    ProjectIni.reset();
    playState() = PlayState();
  }
  int shownWidth() const { return shownSize().width(); }
};

TEST_F(ViewerInAlbum, TheBrowserOpensTheViewerAndItsStepsFollowTheItems) {
  startAlbum();
  ASSERT_TRUE(viewer->isVisible());
  EXPECT_EQ(shownWidth(), 11);
  EXPECT_TRUE(Form38->isVisible());
  viewer->N1Click();
  EXPECT_EQ(shownWidth(), 12);
  viewer->N2Click();
  EXPECT_EQ(shownWidth(), 11);
  EXPECT_TRUE(viewer->FileListBox1->isEmpty());
}

TEST_F(ViewerInAlbum, LastShowsTheFirstItemOfTheLastPageAndFirstTheFirstItem) {
  startAlbum();
  QTest::mouseClick(Form38->FlatSpeedButton9, Qt::LeftButton);  // ">|": last page, then next
  EXPECT_EQ(shownWidth(), 21);
  EXPECT_EQ(Form3->Edit2->text(), "1");
  QTest::mouseClick(Form38->FlatSpeedButton5, Qt::LeftButton);  // "|<"
  EXPECT_EQ(shownWidth(), 11);
}

TEST_F(ViewerInAlbum, ASlideShowGoesOnFromTheFirstPageAfterTheLastItem) {
  startAlbum();
  Form38->FlatSpeedButton9Click();
  viewer->N1Click();  // item 2 of page 2: the album's last item
  ASSERT_EQ(shownWidth(), 22);
  viewer->N3->trigger();
  viewer->PicShow1->stop();
  viewer->Timer3Timer();
  EXPECT_EQ(Form3->Edit6->text(), album.path("\\data\\l1_1.bmp"));
  EXPECT_EQ(viewer->PicShow1->pictureSize(), QSize(11, 5));
  // Auto play wraps the same way.
  viewer->N18Click();
  Form38->FlatSpeedButton9Click();
  viewer->N1Click();
  viewer->Timer4Timer();
  EXPECT_EQ(shownWidth(), 11);
}

TEST_F(ViewerInAlbum, ClosingHidesTheViewerAndTheAlbumGoesOn) {
  startAlbum();
  QSignalSpy ends(Form1, &TForm1::programEnds);
  Form3->Button10->setCaption(QString());
  QTest::mouseDClick(viewer, Qt::LeftButton, {}, QPoint(10, 10));  // no manager in an album
  EXPECT_TRUE(viewer->isVisible());
  // Save and delete do nothing here: the folder list names no picture.
  viewer->N29Click();
  services->messages->answers = {MessageService::AnswerYes};
  viewer->N30Click();
  EXPECT_TRUE(services->messages->shown.isEmpty());
  QTest::keyClick(viewer, Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_EQ(Form3->Button10->caption(), "注释");
  EXPECT_FALSE(Form38->isVisible());
  EXPECT_EQ(ends.count(), 0);
  EXPECT_TRUE(viewer->Edit4->text().isEmpty());
}

}  // namespace viewer_album_test
