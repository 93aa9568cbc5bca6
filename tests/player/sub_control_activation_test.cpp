#include "playback_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "album_files/album_path.h"
#include "album_files/event_deadline.h"
#include "album_files/picture_decodes.h"
#include "album_files/read_ahead.h"
#include "player/playback_context.h"
#include "support/held_reads.h"
#include "support/waits.h"

namespace sub_control_activation_test {

// Main button 3 selected, [button5] line1 naming a document, the item's text
// file, a click sound for sub button 5; the link toggles showing `caption`.
class ActivationOfItems : public PlaybackTest {
 protected:
  void startAlbum(const char* keep, IniRows extra = {}) {
    album_.writeFile("\\data\\doc\\a.doc", "document");
    album_.writePicture("\\data\\pic\\p.jpg", QSize(8, 6), Qt::red);
    album_.writeWav("\\data\\click5.wav");
    album_.writeText("\\data\\1b300005.txt", QString::fromUtf8("第一行\r\n第二行\r\n"));
    album_.writeIni("\\data\\sbutton3.ini", {{"button", "line", "1"},
                                            {"button5", "line1", "\\data\\doc\\a.doc"},
                                            {"button6", "line1", "\\data\\pic\\p.jpg"},
                                            {"button7", "line1", "\\data\\missing.doc"}});
    IniRows rows{{"sys", "keep", keep},
                 {"lines", "caption", "关闭连接"},
                 {"lines", "caption2", "打开连接"},
                 {"ende", "caption", "非自动激活"},
                 {"ende", "caption2", "自动激活"},
                 {"wav", "caption", "开"},
                 {"picshell", "width", "123"},
                 {"button5", "sound", "\\data\\click5.wav"}};
    rows.insert(rows.end(), extra.begin(), extra.end());
    start(rows);
    Form15->SpeedButton38->setCaption("开");
    Form15->SpeedButton39->setCaption("关闭连接");
    Form15->SpeedButton40->setCaption("非自动激活");
    form_->Memo1->setVisible(true);
    form_->Memo1->setText("first text");
    form_->SpeedButton3Click();
    pressed();
    fakes_.media->log.clear();
  }

  bool browserRan() const { return form_->Panel1->width() == 123; }

  // Waits until the texts of the items of the button family are held: a
  // click whose text a loaded machine reads past the click's deadline is made
  // when it comes, and only if no click came after it.
  bool textsHeld(std::initializer_list<int> items) {
    const PlayState& state = playState();
    ReadAhead::Needs needs;
    for (const int item : items)
      needs.texts << AlbumPath::resolve(Playback::programFolder(),
                                        LinkFile::textStoredName(state.family(LinkKind::Button).page, state.ActiveLinkCode, item));
    return QTest::qWaitFor([&] { return ReadAhead::heldWithin(needs, 0, form_, [](bool) {}); }, kWaitMs);
  }
};

TEST_F(ActivationOfItems, OpensTheLinkedDocumentThroughTheShellInPlayMode) {
  startAlbum("true");
  form_->SpeedButton15Click();
  const QString doc = album_.path("\\data\\doc\\a.doc");
  EXPECT_EQ(form_->Edit6->text(), doc);
  EXPECT_EQ(form_->Memo1->lines(), (QStringList{"第一行", "第二行"}));
  EXPECT_EQ(fakes_.shell->openedFiles, QStringList{doc});
  EXPECT_FALSE(browserRan());  // browser frame hidden
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\click5.wav")});

  // With the browser frame shown the browser loads it as well.
  form_->Panel1->setVisible(true);
  form_->SpeedButton15Click();
  EXPECT_EQ(fakes_.shell->openedFiles.size(), 2);
  EXPECT_TRUE(browserRan());
}

TEST_F(ActivationOfItems, EitherToggleOffHandsTheFileToTheBrowserInstead) {
  for (int toggle : {39, 40}) {
    SCOPED_TRACE(toggle);
    if (Form1 == nullptr) startAlbum("true");
    Form15->SpeedButton39->setCaption(toggle == 39 ? "打开连接" : "关闭连接");
    Form15->SpeedButton40->setCaption(toggle == 40 ? "自动激活" : "非自动激活");
    form_->Panel1->setWidth(1);
    form_->SpeedButton15Click();
    EXPECT_TRUE(fakes_.shell->openedFiles.isEmpty());
    EXPECT_TRUE(browserRan());
  }
}

TEST_F(ActivationOfItems, DesignAndErrModesOpenNothing) {
  startAlbum("false");
  form_->SpeedButton15Click();
  EXPECT_EQ(form_->Edit6->text(), album_.path("\\data\\doc\\a.doc"));
  EXPECT_EQ(form_->Memo1->lines(), (QStringList{"第一行", "第二行"}));
  EXPECT_TRUE(fakes_.shell->openedFiles.isEmpty());
  EXPECT_FALSE(browserRan());
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\click5.wav")});  // design mode sounds

  ProjectIni->WriteString("sys", "keep", "err");
  form_->SpeedButton15Click();
  EXPECT_TRUE(fakes_.shell->openedFiles.isEmpty());
  EXPECT_FALSE(browserRan());
}

TEST_F(ActivationOfItems, MissingLinkTargetOpensNothingButSounds) {
  startAlbum("true", {{"button7", "sound", "\\data\\click5.wav"}});
  form_->SpeedButton17Click();
  EXPECT_TRUE(fakes_.shell->openedFiles.isEmpty());
  EXPECT_FALSE(browserRan());
  EXPECT_EQ(form_->Memo1->text(), "first text");  // no text file: the box keeps its text
  EXPECT_EQ(played().size(), 1);
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

// An item text no album has (300 MB) is refused with the size message, the
// box keeps its text, and the click goes on: the document opens, the sound plays.
TEST_F(ActivationOfItems, ItemTextTooLargeIsRefusedAndTheClickGoesOn) {
  startAlbum("true");
  const QString text = album_.path("\\data\\1b300005.txt");
  QFile huge(text);
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(300LL << 20));
  huge.close();
  form_->SpeedButton15Click();
  EXPECT_EQ(fakes_.messages->errors, QStringList{"文件太大（超过 2 MB），不能打开：" + text});
  EXPECT_EQ(form_->Memo1->text(), "first text");
  EXPECT_EQ(fakes_.shell->openedFiles, QStringList{album_.path("\\data\\doc\\a.doc")});
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\click5.wav")});
}

TEST_F(ActivationOfItems, SharedPictureTakesOnlyPicturesAndTheClickGoesOn) {
  startAlbum("true");
  form_->Image54->setVisible(true);
  // A picture link: the shared picture shows it.
  form_->SpeedButton16Click();
  EXPECT_TRUE(form_->Image54->hasPicture());
  EXPECT_EQ(form_->Image54->pictureSize(), QSize(8, 6));
  // A document link: the picture stays, the text, the opening and the sound follow.
  form_->SpeedButton15Click();
  EXPECT_EQ(form_->Image54->pictureSize(), QSize(8, 6));
  EXPECT_EQ(form_->Memo1->lines(), (QStringList{"第一行", "第二行"}));
  EXPECT_EQ(fakes_.shell->openedFiles.size(), 2);
  EXPECT_EQ(played().size(), 1);
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

// A picture link whose file the disk holds up does not hold up the click: the
// shared picture keeps what it showed, the next click takes effect meanwhile,
// and the picture comes when read.
TEST_F(ActivationOfItems, APictureHeldUpByTheDiskComesLaterAndTheClicksGoOn) {
  startAlbum("true");
  ASSERT_TRUE(textsHeld({5, 6}));  // only the picture comes late here
  form_->Image54->setVisible(true);
  form_->Image54->setPicture(QImage(3, 2, QImage::Format_RGB32));
  const std::chrono::milliseconds wait = EventDeadline::bound();
  EventDeadline::setBound(std::chrono::milliseconds(100));
  {
    HeldReads disk({"p.jpg"});
    form_->SpeedButton16Click();
    EXPECT_EQ(form_->Image54->pictureSize(), QSize(3, 2));
    QCoreApplication::processEvents();  // the next click is an event of its own
    form_->SpeedButton15Click();
    EXPECT_EQ(form_->Memo1->lines(), (QStringList{"第一行", "第二行"}));
    disk.letGo();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form_->Image54->pictureSize() == QSize(8, 6); }, kWaitMs));
  }
  EventDeadline::setBound(wait);
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(ActivationOfItems, DamagedPictureIsReportedOnceAndTheClickGoesOn) {
  startAlbum("true");
  album_.writeFile("\\data\\pic\\bad.jpg", "not a jpeg");
  album_.writeIni("\\data\\sbutton4.ini", {{"button1", "line1", "\\data\\pic\\bad.jpg"}});
  form_->SpeedButton4Click();
  form_->Image54->setVisible(true);
  form_->Image54->setPicture(QImage(3, 2, QImage::Format_RGB32));
  form_->SpeedButton11Click();
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_EQ(form_->Image54->pictureSize(), QSize(3, 2));
  EXPECT_EQ(fakes_.shell->openedFiles, QStringList{album_.path("\\data\\pic\\bad.jpg")});
}

// An item's file outside the album ("..", with or without a drive, or a link
// out of the album) is a missing file: nothing shows it, nothing opens it, and
// the click sounds as for any missing file.
TEST_F(ActivationOfItems, AnItemFileOutsideTheAlbumIsMissing) {
  QTemporaryDir outside;
  const QString name = QFileInfo(outside.path()).fileName();
  QFile secret(outside.filePath("secret.jpg"));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  QImage(37, 23, QImage::Format_RGB32).save(&secret, "JPG");
  secret.close();
  QDir(album_.root()).mkpath("data/pic");
  ASSERT_TRUE(QFile::link(outside.filePath("secret.jpg"), album_.path("\\data\\pic\\link.jpg")));
  album_.writeIni("\\data\\sbutton4.ini", {{"button1", "line1", "\\..\\" + name + "\\secret.jpg"},
                                            {"button2", "line1", "C:\\..\\..\\" + name + "\\secret.jpg"},
                                            {"button3", "line1", "\\data\\pic\\link.jpg"}});
  startAlbum("true");
  form_->SpeedButton4Click();
  form_->Image54->setVisible(true);
  form_->Panel1->setVisible(true);
  for (auto click : {&TForm3::SpeedButton11Click, &TForm3::SpeedButton12Click, &TForm3::SpeedButton13Click}) {
    (form_->*click)();
    EXPECT_NE(form_->Image54->pictureSize(), QSize(37, 23));
    EXPECT_FALSE(browserRan());
  }
  EXPECT_TRUE(fakes_.shell->openedFiles.isEmpty());
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(ActivationOfItems, AFamilyNeverSelectedReadsAsAnEmptyLinkFile) {
  startAlbum("true");
  form_->Label15Click();  // no title link file was ever opened
  form_->Image20Click();
  EXPECT_EQ(form_->Edit6->text(), Form1->Edit1->text());
  EXPECT_TRUE(fakes_.shell->openedFiles.isEmpty());
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(ActivationOfItems, TextFileFollowsTheLastLinkCodeAndThePage) {
  album_.writeText("\\data\\2l3000020.txt", "title text");
  album_.writeIni("\\data\\slabel3.ini", {{"label", "line", "2"}});
  startAlbum("true", {{"form10", "checkbox2", "1"}});  // button 3 also drives the titles
  EXPECT_EQ(playState().ActiveLinkCode, "l30000");
  // A sub button looks for its text under the code the click set last.
  album_.writeText("\\data\\1l300005.txt", "by title code");
  form_->SpeedButton15Click();
  EXPECT_EQ(form_->Memo1->text(), "by title code");
  playState().family(LinkKind::Label).page = 2;
  form_->Label30Click();
  EXPECT_EQ(form_->Memo1->text(), "title text");
}

}  // namespace sub_control_activation_test
