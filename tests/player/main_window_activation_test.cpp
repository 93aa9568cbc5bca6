#include <QTextEdit>

#include "player/playback_context.h"
#include "playback_fixture.h"

namespace {

using ActivationTest = PlaybackTest;

TEST_F(ActivationTest, StartupPressRunsOnceAndSilently) {
  album_.writeWav("\\data\\s2.wav");
  album_.writeWav("\\data\\s3.wav");
  album_.writeIni("\\data\\sbutton2.ini", {{"button1", "font1", "甲"}, {"button3", "font1", "丙"}});
  album_.writeIni("\\data\\slabel2.ini", {{"label1", "font1", "子"}, {"label2", "font1", "丑"}});
  start({{"sys", "keep", "true"},
         {"form25", "down", "2"},
         {"form10", "checkbox2", "1"},
         {"wav", "caption", "开"},
         {"sbutton2", "sound", "\\data\\s2.wav"},
         {"sbutton3", "sound", "\\data\\s3.wav"}});
  Form15->SpeedButton38->setCaption("开");

  form_->FormActivate();

  EXPECT_EQ(form_->SpeedButton11->caption(), "甲");
  EXPECT_EQ(form_->SpeedButton12->caption(), "");
  EXPECT_EQ(form_->SpeedButton13->caption(), "丙");
  EXPECT_EQ(form_->Label11->caption(), "子");
  EXPECT_EQ(form_->Label12->caption(), "丑");
  EXPECT_EQ(form_->Label45->caption(), "第1页");
  EXPECT_EQ(playState().ActiveMainSection, "sbutton2");
  EXPECT_EQ(playState().ActiveLinkCode, "l20000");
  EXPECT_EQ(form_->Button11->caption(), "");
  EXPECT_EQ(form_->Edit4->text(), "Kestrune");
  EXPECT_EQ(form_->Edit3->text(), "Quillmere软件");
  EXPECT_TRUE(played().isEmpty()) << played().join(",").toStdString();  // pressed silently

  // A second activation presses nothing again.
  form_->Label45->setCaption("x");
  form_->FormActivate();
  EXPECT_EQ(form_->Label45->caption(), "x");

  // Later clicks play their sounds.
  form_->SpeedButton3Click();
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\s3.wav")});
}

TEST_F(ActivationTest, StartupPressValues) {
  struct Case {
    const char* down;
    const char* section;  // empty: nothing pressed
  };
  start({{"sys", "keep", "true"}});
  for (const Case& c : {Case{"13", "spicture3"}, Case{"10", "sbutton10"}, Case{"20", "spicture10"},
                        Case{"25", "slabel5"}, Case{"30", "slabel10"}, Case{"0", ""}, Case{"31", ""},
                        Case{"-1", ""}}) {
    SCOPED_TRACE(c.down);
    playState() = PlayState();
    ProjectIni->WriteString("form25", "down", c.down);
    form_->Button11->setCaption("哪一个按钮先按下");
    form_->Button11Click();
    EXPECT_EQ(playState().ActiveMainSection, c.section);
    EXPECT_EQ(form_->Button11->caption(), "");
  }
  // Main picture 3: its family, code and marker.
  ProjectIni->WriteString("form25", "down", "13");
  form_->Button11Click();
  EXPECT_EQ(playState().ActiveLinkCode, "c30000");
  EXPECT_EQ(form_->Edit7->text(), "pic");
  EXPECT_EQ(form_->Edit1->text(), "");
  EXPECT_EQ(form_->Edit5->text(), "spicture");
}

TEST_F(ActivationTest, ActivationOpensTheFirstButtonLinkFileAndSetsTheCdState) {
  album_.writeIni("\\data\\sbutton1.ini", {{"button4", "line1", "\\x.doc"}});
  start({{"sys", "keep", "false"}});
  form_->FormActivate();
  EXPECT_EQ(playState().family(LinkKind::Button).link.link(1, 4), "\\x.doc");
  EXPECT_FALSE(playState().follows(LinkKind::Button));  // no refresh follows it yet
  EXPECT_EQ(BaseFolderLength, album_.root().size());
  EXPECT_EQ(PlayIniPath, album_.path("\\sys.dat"));
  EXPECT_TRUE(PopupMenus::autoPopup("TForm13", "PopupMenu1"));
}

TEST_F(ActivationTest, CdAlbumUsesPathsAsWritten) {
  start({{"sys", "keep", "false"}, {"sys", "cdrom", "1"}});
  Form1->Edit1->setText(QString());                 // the start-up's CD state
  Form1->Edit2->setText(album_.path("\\sys.dat"));  // made absolute for a CD album
  form_->Edit1->setText("button");
  form_->FormActivate();
  EXPECT_TRUE(CdAlbum);
  EXPECT_EQ(BaseFolderLength, 0);
  EXPECT_EQ(form_->Edit1->text(), "");
  EXPECT_EQ(PlayIniPath, album_.path("\\sys.dat"));
}

const char* const kMainMenus[] = {"PopupMenu1", "PopupMenu2", "PopupMenu3", "PopupMenu4",
                                  "PopupMenu5", "PopupMenu6", "PopupMenu8"};

TEST_F(ActivationTest, PopupMenusStayOffInPlayMode) {
  start({{"sys", "keep", "true"}});
  form_->FormActivate();
  for (const char* m : kMainMenus) EXPECT_FALSE(PopupMenus::autoPopup("TForm3", m)) << m;
  EXPECT_FALSE(PopupMenus::autoPopup("TForm29", "PopupMenu1"));
  EXPECT_FALSE(PopupMenus::autoPopup("TForm13", "PopupMenu1"));
  EXPECT_EQ(form_->Memo1->textEdit()->contextMenuPolicy(), Qt::PreventContextMenu);
}

TEST_F(ActivationTest, PopupMenusOpenInDesignMode) {
  start({{"sys", "keep", "false"}});
  Form6 = new TForm6();
  Form6->show();
  form_->FormActivate();
  for (const char* m : kMainMenus) EXPECT_TRUE(PopupMenus::autoPopup("TForm3", m)) << m;
  EXPECT_TRUE(PopupMenus::autoPopup("TForm29", "PopupMenu1"));
  EXPECT_NE(form_->Memo1->textEdit()->contextMenuPolicy(), Qt::PreventContextMenu);
}

// Hides every control placed on the main window, then shows the given ones.
void onlyShow(TForm3* form, std::initializer_list<QWidget*> shown) {
  for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
  for (QWidget* w : shown) w->show();
}

TEST_F(ActivationTest, ErrModeShapesTheWindowToItsVisibleControls) {
  start({{"sys", "keep", "err"}, {"form3", "visible", "1"}});
  onlyShow(form_, {form_->SpeedButton1, form_->Label20, form_->Image1, form_->Image2, form_->Panel1});
  form_->SpeedButton1->setBounds(10, 10, 80, 40);
  form_->Label20->setAutoSize(false);
  form_->Label20->setBounds(200, 100, 50, 20);
  form_->Panel1->setBounds(300, 10, 60, 60);
  form_->FormActivate();
  EXPECT_TRUE(form_->Image1->isHidden());
  EXPECT_TRUE(form_->Image2->isHidden());
  const QRegion expected = QRegion(10, 10, 80, 40) + QRegion(200, 100, 50, 20) + QRegion(300, 10, 60, 60);
  EXPECT_EQ(form_->mask(), expected);

  form_->RestoreFullWindowRegion();
  EXPECT_TRUE(form_->mask().isEmpty());
}

TEST_F(ActivationTest, OtherModesLeaveTheRegion) {
  start({{"sys", "keep", "err"}, {"form3", "visible", "0"}});
  onlyShow(form_, {form_->SpeedButton1});
  form_->FormActivate();
  EXPECT_TRUE(form_->mask().isEmpty());
  // Play mode with [form3] visible: not touched either.
  form_->Edit4->setText(QString());
  ProjectIni->WriteString("sys", "keep", "true");
  ProjectIni->WriteString("form3", "visible", "1");
  form_->FormActivate();
  EXPECT_TRUE(form_->mask().isEmpty());
}

TEST_F(ActivationTest, FirstSongPlaysInPlayModeWhenMusicIsOn) {
  album_.writeWav("\\data\\song0.wav");
  start({{"sys", "keep", "true"},
         {"music", "caption", "音乐开"},
         {"song", "play", "yes"},
         {"song", "song0", "\\data\\song0.wav"}});
  Form15->SpeedButton37->setCaption("音乐开");
  form_->FormActivate();
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\song0.wav")});
}

TEST_F(ActivationTest, NoSongWithOtherLetterCaseOrMusicOff) {
  album_.writeWav("\\data\\song0.wav");
  start({{"sys", "keep", "true"},
         {"music", "caption", "音乐开"},
         {"song", "play", "Yes"},
         {"song", "song0", "\\data\\song0.wav"}});
  Form15->SpeedButton37->setCaption("音乐开");
  form_->FormActivate();
  EXPECT_TRUE(played().isEmpty());
}

}  // namespace
