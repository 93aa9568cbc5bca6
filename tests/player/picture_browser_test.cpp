/*
 * Fits pictures into the browser's panel and loads album files through the click that sub controls
 * use. A load puts the path in Edit6 and presses Button8; Image62 then holds the picture at its
 * fitted place, Form22 gets it too, and Form27, the viewer, opens or stays shut by the captions of
 * two buttons on Form15. A file that is refused leaves the earlier picture standing, so those
 * tests first load a good one and compare sizes afterwards.
 */
#include "living_parts_fixture.h"

#include <QImage>

#include "media/ptt_picture.h"
#include "player/picture_browser.h"
#include "support/bytes_read.h"

namespace picture_browser_test {

// The longer side fills the panel and the other follows in proportion, then the picture is
// centred. For 100 x 300 in 280 x 280 the height is 280, the width 93.3, so 93, and the left edge
// (280 - 93) / 2 = 93.5, so 94. The panel's shape is not asked: 300 x 200 in 280 x 100 becomes 187
// high and starts above the panel, at -44.
TEST(BrowserFit, ProportionalCentredHalvesToEven) {
  // The two extents are the same side after and before fitting: 280 and 640 for 640 x 480, which
  // gives the scale.
  struct Case {
    QSize natural, panel;
    QRect picture;
    int shown, naturalExtent;
  } cases[] = {
      {{100, 300}, {280, 280}, {94, 0, 93, 280}, 280, 300},     // 93.5 rounds to 94
      {{300, 200}, {280, 100}, {0, -44, 280, 187}, 280, 300},   // -43.5 rounds to -44
      {{640, 480}, {280, 280}, {0, 35, 280, 210}, 280, 640},
      {{50, 50}, {280, 200}, {40, 0, 200, 200}, 200, 50},       // square: by its height
      {{3000, 2000}, {280, 280}, {0, 46, 280, 187}, 280, 3000},  // 46.5 rounds to 46
  };
  for (const Case& c : cases) {
    PictureBrowser::Fit f;
    ASSERT_TRUE(PictureBrowser::fit(c.natural, c.panel, f));
    EXPECT_EQ(f.picture, c.picture) << c.natural.width() << "x" << c.natural.height();
    EXPECT_EQ(f.shownExtent, c.shown);
    EXPECT_EQ(f.naturalExtent, c.naturalExtent);
  }
  PictureBrowser::Fit none;
  // An empty picture has no proportion to work with, so fit() answers false.
  EXPECT_FALSE(PictureBrowser::fit(QSize(0, 0), QSize(280, 280), none));
}

class Browser : public LivingPartsTest {
 protected:
  // The password is shared state that outlasts a load; one left by an earlier test would open the
  // locked picture without a question.
  void SetUp() override {
    LivingPartsTest::SetUp();
    PttPicture::password().clear();
  }
  // The captions are the switches: the word under `caption` means on, the one under `caption2`
  // off. By default links are on and so is auto-activation.
  void startBrowser(const char* lines = "关闭连接") {
    startAlbum({{"sys", "keep", "true"},
                {"lines", "caption", "关闭连接"},
                {"lines", "caption2", "启动连接"},
                {"ende", "caption", "非自动激活"},
                {"ende", "caption2", "自动激活"}});
    Form15->SpeedButton39->setCaption(QString::fromUtf8(lines));
    Form15->SpeedButton40->setCaption("非自动激活");
  }
  // A load as a sub-control click asks for it (guarded as from the event loop).
  bool load(const QString& stored) {
    // The result says whether the click went through, not whether a picture was loaded: a damaged
    // file that is reported still gives true, so tests look at shown() as well.
    form_->Edit6->setText(album_.path(stored));
    return guard([this] { form_->Button8Click(); });
  }
  // The picture's own pixels, not the fitted geometry: a 40 x 20 picture answers 40 x 20.
  QSize shown() const { return form_->Image62->pictureSize(); }
};

TEST_F(Browser, LargePhotoIsFittedAndCentred) {
  startBrowser();
  album_.writePicture("\\data\\pic\\big.jpg", QSize(3000, 2000), Qt::green);
  ASSERT_TRUE(load("\\data\\pic\\big.jpg"));
  EXPECT_EQ(form_->Panel1->size(), QSize(280, 280));
  // The same numbers as the last case of BrowserFit: 280 x 187, with the top at 46.5, rounded to
  // 46.
  EXPECT_EQ(form_->Image62->geometry(), QRect(0, 46, 280, 187));
  EXPECT_EQ(form_->Shape7->geometry(), form_->Image62->geometry());
  EXPECT_EQ(PictureBrowser::naturalSize(), QSize(3000, 2000));
  EXPECT_EQ(BrowserShownExtent, 280);
  EXPECT_EQ(BrowserNaturalExtent, 3000);
  EXPECT_EQ(Form22->Image1->pictureSize(), QSize(3000, 2000));
  EXPECT_FALSE(Form27->isVisible());  // links on: no viewer
}

// Each picture has its own size, so the size tells which load took effect. "c.jpeg" ends in "peg",
// which is no known kind: no load and no error.
TEST_F(Browser, KindIsTheLastThreeCharactersWithoutRegardToCase) {
  startBrowser();
  album_.writePicture("\\data\\a.JpG", QSize(40, 20), Qt::red);
  album_.writePicture("\\data\\b.JPG", QSize(60, 20), Qt::red);
  album_.writePicture("\\data\\c.jpeg", QSize(80, 20), Qt::red);
  album_.writePicture("\\data\\d.BMP", QSize(20, 40), Qt::red);
  ASSERT_TRUE(load("\\data\\a.JpG"));
  EXPECT_EQ(shown(), QSize(40, 20));
  ASSERT_TRUE(load("\\data\\b.JPG"));
  EXPECT_EQ(shown(), QSize(60, 20));
  ASSERT_TRUE(load("\\data\\c.jpeg"));  // loads nothing, keeps the picture
  EXPECT_EQ(shown(), QSize(60, 20));
  ASSERT_TRUE(load("\\data\\d.BMP"));
  EXPECT_EQ(shown(), QSize(20, 40));
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

// In play a damaged picture is said aside: the browser keeps its picture and
// the click goes on.
TEST_F(Browser, DamagedFilesAreReportedAndThePictureStays) {
  startBrowser();
  album_.writePicture("\\data\\ok.bmp", QSize(30, 20), Qt::red);
  ASSERT_TRUE(load("\\data\\ok.bmp"));
  album_.writeFile("\\data\\bad.jpg", "garbage");
  // Three kinds of damage: bytes that are no picture, a good file cut to 200 bytes, and a header
  // that claims 100000 x 100000 pixels with next to nothing behind it.
  album_.writeFile("\\data\\short.ptt", PttPicture::encode(QImage(50, 50, QImage::Format_RGB32), std::nullopt).left(200));
  album_.writeFile("\\data\\huge.ptt", "100000,100000,21,0,1,s");
  for (const char* bad : {"\\data\\bad.jpg", "\\data\\short.ptt", "\\data\\huge.ptt"}) {
    EXPECT_TRUE(load(bad)) << bad << ": the click goes on";
    EXPECT_EQ(shown(), QSize(30, 20)) << bad;
  }
  EXPECT_EQ(fakes_.messages->errors.size(), 3);
  EXPECT_EQ(fakes_.messages->asides, fakes_.messages->errors) << "in play: aside";
}

// A page item's ".ptt" is read header first: a huge file whose header's
// picture cannot need it is refused at once, its pixels never read.
TEST_F(Browser, AHugePttOfAPageItemIsRefusedFromItsHeader) {
  startBrowser();
  album_.writePicture("\\data\\ok.bmp", QSize(30, 20), Qt::red);
  ASSERT_TRUE(load("\\data\\ok.bmp"));
  // The file has a length of 1 GiB, while the limit below allows less than 1 MiB to be read. The
  // counter is a running total, so the difference belongs to this load.
  ASSERT_TRUE(writeSparseFile(album_.path("\\data\\huge.ptt"), "100,100,21,", 1LL << 30));
  const qint64 before = bytesReadSoFar();
  EXPECT_TRUE(load("\\data\\huge.ptt"));
  EXPECT_LT(bytesReadSoFar() - before, 1 << 20);
  EXPECT_EQ(fakes_.messages->errors,
            QStringList{"Ptt picture is not valid: the file is larger than a 100 x 100 picture can be"});
  EXPECT_EQ(shown(), QSize(30, 20));
}

TEST_F(Browser, LockedPttAsksOnceAndAWrongPasswordKeepsThePicture) {
  startBrowser();
  album_.writePicture("\\data\\ok.bmp", QSize(30, 20), Qt::red);
  ASSERT_TRUE(load("\\data\\ok.bmp"));
  QImage locked(12, 9, QImage::Format_RGB32);
  locked.fill(qRgb(1, 2, 3));
  PttPicture::WritePttPicture(locked, 777, album_.path("\\data\\l.ptt"));

  // The picture was written with 777, so this reply is wrong.
  fakes_.input->replies.push_back({true, "778"});
  ASSERT_TRUE(load("\\data\\l.ptt"));
  EXPECT_EQ(fakes_.messages->shown, QStringList{"密码错误！"});
  EXPECT_EQ(shown(), QSize(30, 20));

  fakes_.input->replies.push_back({true, "777"});
  ASSERT_TRUE(load("\\data\\l.ptt"));
  EXPECT_EQ(shown(), QSize(12, 9));
  // Brought to the format of `locked`, so that the pixels decide the comparison.
  EXPECT_EQ(form_->Image62->picture().image.convertToFormat(QImage::Format_RGB32), locked);
  // No reply is queued for this load. The accepted password is remembered, so three loads make two
  // prompts.
  ASSERT_TRUE(load("\\data\\l.ptt"));  // not asked again
  EXPECT_EQ(fakes_.input->prompts.size(), 2);
}

TEST_F(Browser, ViewerOpensByTheToggles) {
  startBrowser("启动连接");  // links off
  album_.writePicture("\\data\\p.bmp", QSize(30, 20), Qt::red);
  // From a sub-control click (Button10 "注释"): only with auto-activation on.
  Form15->SpeedButton40->setCaption("自动激活");
  // The caption is now the `caption2` word, so auto-activation is off and the viewer stays shut
  // although links are off.
  ASSERT_TRUE(load("\\data\\p.bmp"));
  EXPECT_FALSE(Form27->isVisible());
  Form15->SpeedButton40->setCaption("非自动激活");
  ASSERT_TRUE(load("\\data\\p.bmp"));
  EXPECT_TRUE(Form27->isVisible());
  EXPECT_EQ(Form27->Image1->pictureSize(), QSize(30, 20));
  EXPECT_TRUE(Form27->Timer1->enabled());
  // The viewer's close gives the flag back.
  form_->Button10->setCaption(QString());
  // Button10's caption was emptied first, so the word found afterwards can only come from the
  // closing.
  Form27->Close();
  EXPECT_EQ(form_->Button10->caption(), "注释");
}

TEST_F(Browser, NothingShownYetDoesNotFail) {
  startBrowser();
  // "txt" is no known kind and there is no earlier picture to keep, yet the click goes through.
  EXPECT_TRUE(load("\\data\\none.txt"));
  EXPECT_FALSE(form_->Image62->isVisible());
}

}  // namespace picture_browser_test
