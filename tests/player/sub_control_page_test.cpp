#include "playback_fixture.h"

#include <QFileInfo>
#include <QTest>

#include "album_files/event_deadline.h"
#include "album_files/picture_decodes.h"
#include "album_files/slow_read_note.h"
#include "player/sub_control_page.h"
#include "support/held_reads.h"
#include "support/real_input.h"
#include "support/waits.h"

namespace sub_control_page_test {

using PageTest = PlaybackTest;

// A picture the disk holds up never holds up the album: a click's page shows
// without it (its titles and other pictures), a later click takes effect
// meanwhile, a read that goes on is said in a note, and the picture comes into
// its box when read, if its page is still shown; an error is said when it comes.
TEST_F(PageTest, APictureHeldUpByTheDiskComesLaterAndOnlyToItsOwnPage) {
  album_.writePicture("\\data\\slow.jpg", QSize(9, 7), Qt::green);
  album_.writeFile("\\data\\bad.jpg", "not a jpeg");
  album_.writePicture("\\data\\fast.jpg", QSize(6, 5), Qt::red);
  album_.writePicture("\\data\\other.jpg", QSize(4, 3), Qt::blue);
  album_.writeIni("\\data\\sbutton1.ini", {{"button1", "font1", "夏天"}});
  album_.writeIni("\\data\\spicture1.ini", {{"picture1", "pic1", "\\data\\slow.jpg"},
                                           {"picture2", "pic1", "\\data\\fast.jpg"},
                                           {"picture3", "pic1", "\\data\\bad.jpg"}});
  album_.writeIni("\\data\\sbutton2.ini", {{"button1", "font1", "秋天"}});
  album_.writeIni("\\data\\spicture2.ini", {{"picture2", "pic1", "\\data\\other.jpg"}});
  start({{"sys", "keep", "true"}, {"form10", "checkbox1", "1"}});
  const std::chrono::milliseconds wait = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(200));
  form_->resize(400, 300);
  for (SpeedButton* b : {form_->SpeedButton1, form_->SpeedButton2}) {
    b->setBounds(b == form_->SpeedButton1 ? 10 : 80, 10, 60, 30);
    b->show();
  }
  RealInput::windowOf(form_);
  const auto shows = [](Image* box, QSize size) { return QTest::qWaitFor([&] { return box->pictureSize() == size; }, kWaitMs); };

  form_->Image18->setPicture(QImage(3, 2, QImage::Format_RGB32));  // what the box showed before
  {
    HeldReads disk({"slow.jpg", "bad.jpg"});
    RealInput::click(form_->SpeedButton1);
    EXPECT_EQ(form_->SpeedButton11->caption(), "夏天");
    EXPECT_TRUE(shows(form_->Image19, QSize(6, 5)));
    EXPECT_EQ(form_->Image18->pictureSize(), QSize(3, 2));
    RealInput::click(form_->SpeedButton2);  // while the first page's pictures are held up
    EXPECT_EQ(form_->SpeedButton11->caption(), "秋天");
    EXPECT_TRUE(shows(form_->Image19, QSize(4, 3)));
    disk.letGo();
    ASSERT_TRUE(QTest::qWaitFor([] { return HeldReads::ended("slow.jpg") && HeldReads::ended("bad.jpg"); }, kWaitMs));
    QTest::qWait(50);
  }
  EXPECT_EQ(form_->Image18->pictureSize(), QSize(3, 2)) << "a picture of the page gone";
  EXPECT_EQ(form_->Image19->pictureSize(), QSize(4, 3));
  EXPECT_EQ(fakes_.messages->errors, QStringList());

  {
    HeldReads disk({"slow.jpg", "bad.jpg"});
    RealInput::click(form_->SpeedButton1);
    EXPECT_TRUE(shows(form_->Image19, QSize(6, 5)));
    const QString note = QStringLiteral("正在读取 2 个文件……");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !SlowReadNote::shown().isEmpty(); }, kWaitMs));
    EXPECT_EQ(SlowReadNote::shown(), QStringList{note});
    EXPECT_EQ(form_->Image18->pictureSize(), QSize(3, 2));
    disk.letGo();
    EXPECT_TRUE(shows(form_->Image18, QSize(9, 7)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SlowReadNote::shown().isEmpty(); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fakes_.messages->errors.isEmpty(); }, kWaitMs));
  }
  EXPECT_EQ(fakes_.messages->errors, QStringList{"JPEG error #53"});
  EXPECT_EQ(form_->Image19->pictureSize(), QSize(6, 5));

  // One file: its name; the note goes with its page, the read still held up.
  {
    HeldReads disk({"slow.jpg"});
    fakes_.messages->errors.clear();
    RealInput::click(form_->SpeedButton1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !SlowReadNote::shown().isEmpty(); }, kWaitMs));
    EXPECT_EQ(SlowReadNote::shown(), QStringList{QStringLiteral("正在读取“slow.jpg”……")});
    RealInput::click(form_->SpeedButton2);
    EXPECT_EQ(SlowReadNote::shown(), QStringList());
    EXPECT_EQ(fakes_.messages->errors, QStringList{"JPEG error #53"}) << "read on time";
  }
  EventDeadline::setBound(wait);
}

// A click on a main control of another kind leaves the pictures' family
// following nothing: its page went too, and a picture of it that fails late
// says nothing over the page clicked to; while its page is shown the failure
// is said, aside.
TEST_F(PageTest, ALateErrorGoesWithItsPage) {
  album_.writeFile("\\data\\bad.jpg", "not a jpeg");
  album_.writeIni("\\data\\spicture1.ini", {{"picture1", "pic1", "\\data\\bad.jpg"}});
  album_.writeIni("\\data\\slabel1.ini", {{"label1", "font1", "冬树"}});
  start({{"sys", "keep", "true"}});
  const std::chrono::milliseconds wait = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(50));
  form_->resize(400, 300);
  form_->Image8->setBounds(10, 10, 60, 40);
  form_->Label1->setBounds(10, 80, 60, 20);
  for (Control* c : {static_cast<Control*>(form_->Image8), static_cast<Control*>(form_->Label1)}) c->show();
  RealInput::windowOf(form_);
  const auto readEnds = [](HeldReads& disk) {
    disk.letGo();
    // The picture's read ends, or none was needed: a decode the pool already
    // had (the start's read ahead of the first pages) serves the click.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return HeldReads::ended("bad.jpg") || PictureDecodes::lateLoads() == 0; }, kWaitMs));
    QTest::qWait(50);
  };

  {
    HeldReads disk({"bad.jpg"});
    RealInput::click(form_->Image8);
    RealInput::click(form_->Label1);
    ASSERT_EQ(form_->Label11->caption(), "冬树");
    readEnds(disk);
  }
  EXPECT_EQ(fakes_.messages->errors, QStringList());

  {
    HeldReads disk({"bad.jpg"});
    RealInput::click(form_->Image8);
    readEnds(disk);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return !fakes_.messages->errors.isEmpty(); }, kWaitMs));
  EXPECT_EQ(fakes_.messages->asides, QStringList{"JPEG error #53"});
  EXPECT_EQ(fakes_.messages->errors, fakes_.messages->asides);
  EventDeadline::setBound(wait);
}

TEST_F(PageTest, RefreshFillsTheFamiliesThatFollowALinkFile) {
  album_.writePicture("\\data\\g1.bmp", QSize(4, 4), Qt::blue);
  album_.writePicture("\\data\\p1.jpg", QSize(9, 7), Qt::green);
  album_.writeIni("\\data\\sbutton1.ini", {{"button1", "font1", "一"}, {"button1", "pic1", "\\data\\g1.bmp"},
                                          {"button2", "font1", "二"}});
  album_.writeIni("\\data\\spicture1.ini", {{"picture3", "pic1", "\\data\\p1.jpg"}});
  start({{"sys", "keep", "true"}, {"form10", "checkbox1", "1"}});
  form_->Label11->setCaption("kept");
  form_->SpeedButton1Click();
  EXPECT_EQ(form_->SpeedButton11->caption(), "一");
  EXPECT_FALSE(form_->SpeedButton11->glyph().isNull());
  EXPECT_EQ(form_->SpeedButton12->caption(), "二");
  EXPECT_EQ(form_->Image20->pictureSize(), QSize(9, 7));
  EXPECT_EQ(form_->Label11->caption(), "kept");  // titles follow no file

  // A page without keys: captions empty, pictures and glyphs stay.
  playState().family(LinkKind::Button).page = 2;
  playState().family(LinkKind::Picture).page = 2;
  form_->Button1Click();
  EXPECT_EQ(form_->SpeedButton11->caption(), "");
  EXPECT_EQ(form_->SpeedButton12->caption(), "");
  EXPECT_FALSE(form_->SpeedButton11->glyph().isNull());
  EXPECT_EQ(form_->Image20->pictureSize(), QSize(9, 7));
}

// A link file that leads out of the album (a link to a file outside, or a
// data folder that is a link to a folder outside) is missing: its keys never
// become the sub buttons' captions.
TEST_F(PageTest, ALinkFileThatLeadsOutOfTheAlbumIsMissing) {
  QTemporaryDir outside;
  writeBytes(outside.path() + "/sbutton1.ini", AlbumFixture::toGbk("[button1]\r\nfont1=外面\r\n"));
  album_.writeIni("\\data\\sbutton2.ini", {{"button1", "font1", "里面"}});
  ASSERT_TRUE(QFile::link(outside.path() + "/sbutton1.ini", album_.path("\\data\\sbutton1.ini")));
  start({{"sys", "keep", "true"}, {"form10", "checkbox1", "1"}});
  form_->SpeedButton1Click();
  EXPECT_EQ(form_->SpeedButton11->caption(), "");
  form_->SpeedButton2Click();
  EXPECT_EQ(form_->SpeedButton11->caption(), "里面");

  ASSERT_TRUE(QDir(album_.path("\\data")).removeRecursively());
  ASSERT_TRUE(QFile::link(outside.path(), album_.path("\\data")));
  form_->SpeedButton1Click();
  EXPECT_EQ(form_->SpeedButton11->caption(), "");
}

// The page's pictures are decoded ahead on all cores; the errors still come
// in the order of the items, pictures before glyphs.
TEST_F(PageTest, DamagedPicturesAreReportedAndTheRefreshGoesOn) {
  album_.writeFile("\\data\\bad.jpg", "not a jpeg");
  album_.writeFile("\\data\\short.gif", "GIF89a");
  album_.writePicture("\\data\\p1.jpg", QSize(9, 7), Qt::green);
  album_.writeIni("\\data\\spicture2.ini", {{"picture1", "pic1", "\\data\\bad.jpg"},
                                           {"picture2", "pic1", "\\data\\p1.jpg"},
                                           {"picture3", "pic1", "\\data\\short.gif"}});
  album_.writeIni("\\data\\sbutton2.ini", {{"button1", "pic1", "\\data\\p1.jpg"},  // a JPEG as glyph
                                          {"button1", "font1", "甲"}});
  start({{"sys", "keep", "true"}, {"form10", "checkbox3", "1"}});
  form_->Image18->setPicture(QImage(3, 2, QImage::Format_RGB32));
  form_->Image20->setPicture(QImage(5, 4, QImage::Format_RGB32));
  form_->Image9Click();  // main picture 2, also the buttons
  EXPECT_EQ(fakes_.messages->errors,
            QStringList({"JPEG error #53", "Premature end of data", "Bitmap image is not valid"}));
  EXPECT_EQ(form_->Image18->pictureSize(), QSize(3, 2));
  EXPECT_EQ(form_->Image20->pictureSize(), QSize(5, 4));
  EXPECT_EQ(form_->Image19->pictureSize(), QSize(9, 7));
  EXPECT_EQ(form_->SpeedButton11->caption(), "甲");
  EXPECT_EQ(form_->Label45->caption(), "第1页");
}

// The first pages of the link files, decoded ahead at start, serve the clicks
// that show them: the same pictures and the same errors as decoding them then.
TEST_F(PageTest, FirstPagesDecodedAheadServeTheClicks) {
  album_.writePicture("\\data\\p1.jpg", QSize(90, 70), Qt::green);
  album_.writePicture("\\data\\g1.bmp", QSize(4, 4), Qt::blue);
  album_.writeFile("\\data\\bad.jpg", "not a jpeg");
  album_.writeIni("\\data\\spicture2.ini", {{"picture1", "pic1", "\\data\\p1.jpg"},
                                           {"picture2", "pic1", "\\data\\bad.jpg"}});
  album_.writeIni("\\data\\sbutton2.ini", {{"button1", "pic1", "\\data\\g1.bmp"}, {"button1", "font1", "甲"}});
  start({{"sys", "keep", "true"}, {"form10", "checkbox3", "1"}});
  for (Image* box : {form_->Image18, form_->Image19}) {
    box->resize(30, 20);
    box->setStretch(true);
  }
  SubControlPage::decodeFirstPagesAhead(*form_);
  const int served = PictureDecodes::keptServed();
  form_->Image9Click();  // main picture 2, also the buttons
  EXPECT_EQ(PictureDecodes::keptServed() - served, 3);
  EXPECT_EQ(fakes_.messages->errors, QStringList({"JPEG error #53"}));
  EXPECT_EQ(form_->Image18->picture().image.size(), QSize(30, 20));
  EXPECT_FALSE(form_->SpeedButton11->glyph().isNull());
  EXPECT_EQ(form_->SpeedButton11->caption(), "甲");
  PictureDecodes::dropAhead();
}

TEST_F(PageTest, ShowItemsShowsOnlyItemsWithAFileAndVisibleTrue) {
  album_.writeFile("\\data\\a.doc", "x");
  album_.writePicture("\\data\\p.jpg", QSize(4, 4), Qt::red);
  album_.writeIni("\\data\\sbutton1.ini", {{"button1", "line1", "\\data\\a.doc"},
                                          {"button2", "line1", "\\data\\a.doc"},
                                          {"button3", "font1", "title only"},
                                          {"button3", "pic1", "\\data\\p.jpg"},
                                          {"button4", "line1", "\\data"}});
  album_.writeIni("\\data\\spicture1.ini", {{"picture1", "pic1", "\\data\\p.jpg"},
                                           {"picture2", "line1", "\\data\\a.doc"},
                                           {"picture3", "pic1", "\\data\\p.jpg"}});
  start({{"sys", "keep", "true"},
         {"button1", "visible", "true"},
         {"button2", "visible", "True"},
         {"button3", "visible", "true"},
         {"button4", "visible", "true"},
         {"picture1", "visible", "true"},
         {"picture2", "visible", "true"},
         {"picture3", "visible", "false"}});
  for (int n = 11; n <= 14; ++n) form_->speedButton(n)->hide();
  for (int n = 18; n <= 20; ++n) form_->image(n)->hide();

  form_->SpeedButton1Click();
  EXPECT_FALSE(form_->SpeedButton11->isHidden());
  EXPECT_TRUE(form_->SpeedButton12->isHidden());  // "True" is not "true"
  EXPECT_TRUE(form_->SpeedButton13->isHidden());  // title and glyph but no link
  EXPECT_TRUE(form_->SpeedButton14->isHidden());  // a folder is no file
  EXPECT_TRUE(form_->Image18->isHidden());        // pictures are not marked

  form_->Image8Click();
  EXPECT_FALSE(form_->Image18->isHidden());  // pic1 counts for pictures
  EXPECT_TRUE(form_->Image19->isHidden());   // line1 alone does not
  EXPECT_TRUE(form_->Image20->isHidden());
  EXPECT_FALSE(form_->SpeedButton11->isHidden());  // never hidden again
}

TEST_F(PageTest, FirstPagePictureHidesTheTitlePicture) {
  album_.writePicture("\\data\\page1.bmp", QSize(5, 3), Qt::red);
  start({{"sys", "keep", "true"}, {"pages", "page1", "\\data\\page1.bmp"}});
  form_->Image53->show();
  form_->Button4Click();
  EXPECT_TRUE(form_->Image53->isHidden());
  EXPECT_EQ(form_->Image56->pictureSize(), QSize(5, 3));
  // [pages] page1 naming a missing file: the page picture stays.
  ProjectIni->WriteString("pages", "page1", "\\data\\none.bmp");
  form_->Button4Click();
  EXPECT_EQ(form_->Image56->pictureSize(), QSize(5, 3));
}

}  // namespace sub_control_page_test
