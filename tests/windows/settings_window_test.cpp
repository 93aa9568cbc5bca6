/*
 * Clicks and drags the settings window (Form15) and watches what reaches the main window, its
 * players, the rim window and the fake services. The project key [sys] keep divides nearly
 * everything: "true" is play mode, where buttons act, and "false" is design mode, where they
 * mostly do not. Tests switch it by writing the file between clicks, so the window has to read it
 * afresh. The toggles show their state twice, as a caption from the project and as a shared
 * number.
 */
#include "windows_fixture.h"

namespace settings_window_test {

// For each toggle "caption" goes with state 1 and "caption2" with state 2. A caption names what
// the next click does, so the music button reads "关闭音乐" while music is on.
const IniRows kToggles = {
    {"music", "caption", "关闭音乐"},   {"music", "caption2", "启动音乐"},  {"music", "sound", "\\data\\m.wav"},
    {"wav", "caption", "关闭提示音"},   {"wav", "caption2", "启动提示音"},  {"wav", "sound", "\\data\\w.wav"},
    {"lines", "caption", "关闭连接"},   {"lines", "caption2", "启动连接"},
    {"ende", "caption", "非自动激活"},  {"ende", "caption2", "自动激活"},
};

class SettingsWindowTest : public WindowsTest {
 protected:
  void startWith(const QString& keep, IniRows extra = {}) {
    // Real sound files are made because the tests expect the click sounds to be played from these
    // paths.
    album_.writeWav("\\data\\m.wav");
    album_.writeWav("\\data\\w.wav");
    IniRows rows = kToggles;
    rows.push_back({"sys", "keep", keep});
    rows.insert(rows.end(), extra.begin(), extra.end());
    start(rows);
    Form15->show();
    for (SpeedButton* b : {Form15->SpeedButton1, Form15->SpeedButton37, Form15->SpeedButton38,
                           Form15->SpeedButton39, Form15->SpeedButton40, Form15->SpeedButton41})
      b->show();
  }
  // The cast is not checked at run time: it holds because the fake services supply the main
  // window's player.
  FakePlayer* music() const { return static_cast<FakePlayer*>(Form3->MediaPlayer2.get()); }
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
};

TEST_F(SettingsWindowTest, MusicToggleFollowsThePlayerInPlayModeOnly) {
  startWith("true");
  // The flag is set by hand to stand for a song in progress; the click has to stop it.
  music()->playing = true;
  click(Form15->SpeedButton37);
  EXPECT_EQ(Form15->SpeedButton37->caption(), "启动音乐");
  EXPECT_FALSE(music()->playing);
  EXPECT_EQ(MusicToggleState, 2);
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\m.wav")}) << "the click sound, straight";

  click(Form15->SpeedButton37);
  EXPECT_EQ(Form15->SpeedButton37->caption(), "关闭音乐");
  EXPECT_TRUE(Form3->Timer3->enabled()) << "the song timer starts the next song";
  EXPECT_EQ(MusicToggleState, 1);

  write("sys", "keep", "false");
  // The log is cleared so that the single sound counted below is the one from the click in design
  // mode. Caption, player and state must all stay as they were.
  fakes_.media->log.clear();
  music()->playing = true;
  click(Form15->SpeedButton37);
  EXPECT_EQ(Form15->SpeedButton37->caption(), "关闭音乐");
  EXPECT_TRUE(music()->playing);
  EXPECT_EQ(MusicToggleState, 1);
  EXPECT_EQ(played().size(), 1);
}

TEST_F(SettingsWindowTest, TogglesSwitchByTheCaptionTheyShow) {
  struct Case {
    // A pointer to member lets the table be built before startWith makes Form15; it is resolved
    // against the window in the loop.
    SpeedButton* TForm15::*button;
    const char* shown;
    const char* after;
    int* state;
    int stateAfter;
  };
  const Case cases[] = {
      // The prompt sound turns on from its off text with one click.
      {&TForm15::SpeedButton38, "启动提示音", "关闭提示音", &WavToggleState, 1},
      {&TForm15::SpeedButton38, "关闭提示音", "启动提示音", &WavToggleState, 2},
      {&TForm15::SpeedButton38, "", "关闭提示音", &WavToggleState, 1},
      // Links and activation: anything but the off text turns off.
      {&TForm15::SpeedButton39, "", "启动连接", &LinesToggleState, 2},
      {&TForm15::SpeedButton39, "启动连接", "关闭连接", &LinesToggleState, 1},
      {&TForm15::SpeedButton40, "非自动激活", "自动激活", &EndeToggleState, 2},
      {&TForm15::SpeedButton40, "自动激活", "非自动激活", &EndeToggleState, 1},
  };
  startWith("true");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    SpeedButton* b = Form15->*(c.button);
    // Setting the caption by hand makes each case independent of where the one before left the
    // button.
    b->setCaption(QString::fromUtf8(c.shown));
    click(b);
    EXPECT_EQ(b->caption(), QString::fromUtf8(c.after));
    EXPECT_EQ(*c.state, c.stateAfter);
  }
  // The last prompt case in the table ended in state 1, so the flag must be on here; one more
  // click turns it off again.
  EXPECT_TRUE(Form3->MediaPlayer1->enabled()) << "the sound player's flag follows the prompt toggle";
  Form15->SpeedButton38->setCaption("关闭提示音");
  click(Form15->SpeedButton38);
  EXPECT_FALSE(Form3->MediaPlayer1->enabled());

  // Design mode: only the click sound.
  write("sys", "keep", "false");
  fakes_.media->log.clear();
  click(Form15->SpeedButton38);
  EXPECT_EQ(Form15->SpeedButton38->caption(), "启动提示音");
  // The prompt sound was just switched off, yet the button's own click sound is still played.
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\w.wav")});
}

TEST_F(SettingsWindowTest, OkEnablesTheMainWindowsOpensItsFileAndHides) {
  album_.writeText("\\data\\readme.txt", "hello");
  startWith("true", {{"form15", "checked", "0"}, {"ok", "line", "\\data\\readme.txt"}});
  // Both windows are disabled first, so finding them enabled shows that the OK button did it.
  Form3->setEnabled(false);
  Form29->setEnabled(false);
  click(Form15->SpeedButton1);
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_TRUE(Form29->isEnabled());
  EXPECT_EQ(fakes_.shell->openedFiles, QStringList{album_.path("\\data\\readme.txt")});
  EXPECT_FALSE(Form15->isVisible());

  // A missing file opens nothing; the window still hides. Checked: the main
  // windows stay as they are.
  write("ok", "line", "\\data\\gone.txt");
  write("form15", "checked", "1");
  Form3->setEnabled(false);
  Form15->show();
  click(Form15->SpeedButton1);
  // Still the one file from the first click.
  EXPECT_EQ(fakes_.shell->openedFiles.size(), 1);
  EXPECT_FALSE(Form3->isEnabled());
  EXPECT_FALSE(Form15->isVisible());

  // Design mode: the window stays.
  write("sys", "keep", "false");
  write("form15", "checked", "0");
  Form15->show();
  click(Form15->SpeedButton1);
  EXPECT_TRUE(Form15->isVisible());
  // The main window was disabled above and is enabled again here, so design mode holds back the
  // hiding but not the enabling.
  EXPECT_TRUE(Form3->isEnabled());
}

TEST_F(SettingsWindowTest, AttachmentIsHandedToTheDesktopInPlayModeOnly) {
  album_.writeFile("\\soft2.dat", "BDOC");
  startWith("false");
  fakes_.attachments->stored.insert(album_.path("\\soft2.dat"), Attachment{1, "a.txt", "x"});
  click(Form15->SpeedButton41);
  EXPECT_TRUE(fakes_.attachments->opened.isEmpty());
  write("sys", "keep", "true");
  click(Form15->SpeedButton41);
  EXPECT_EQ(fakes_.attachments->opened, QStringList{album_.path("\\soft2.dat")});
  // The fake service still has its entry for this path, so it is the missing file that keeps the
  // attachment from being opened.
  QFile::remove(album_.path("\\soft2.dat"));
  click(Form15->SpeedButton41);
  EXPECT_EQ(fakes_.attachments->opened.size(), 1);
}

TEST_F(SettingsWindowTest, DragMovesTheWindowAloneOrWithTheMainAndRimWindows) {
  startWith("true", {{"form15", "cango", "1"}, {"form15", "wecango", "1"}});
  Form3->SetBounds(100, 100, 400, 300);
  Form15->SetBounds(500, 100, 487, 349);
  Form29->SetBounds(150, 80, 50, 20);
  Form29->show();
  RimOffsetTop = -20;
  RimOffsetLeft = 50;
  // The pointer moves by 20, 7, and all three windows must shift by just that.
  drag(Form15->Image2, QPoint(50, 50), QPoint(70, 57));
  EXPECT_EQ(QPoint(Form15->Left(), Form15->Top()), QPoint(520, 107));
  EXPECT_EQ(QPoint(Form3->Left(), Form3->Top()), QPoint(120, 107));
  EXPECT_EQ(QPoint(Form29->Left(), Form29->Top()), QPoint(170, 87));
  // The main and rim windows moved together, so the rim window's offset stays: 87 - 107 = -20 and
  // 170 - 120 = 50.
  EXPECT_EQ(RimOffsetTop, -20);
  EXPECT_EQ(RimOffsetLeft, 50);

  // Movable alone.
  write("form15", "wecango", "0");
  Form15->SetBounds(500, 100, 487, 349);
  drag(Form15->Image2, QPoint(50, 50), QPoint(70, 57));
  EXPECT_EQ(QPoint(Form15->Left(), Form15->Top()), QPoint(520, 107));
  // This is where the first drag left the main window; it did not follow this time.
  EXPECT_EQ(QPoint(Form3->Left(), Form3->Top()), QPoint(120, 107));

  // Not movable: nothing moves; a move without a button moves nothing either.
  write("form15", "cango", "0");
  drag(Form15->Image2, QPoint(50, 50), QPoint(70, 57));
  EXPECT_EQ(QPoint(Form15->Left(), Form15->Top()), QPoint(520, 107));
  // Moving is allowed again, so in the last check only the released button can be what keeps the
  // window in place. The press and release before it make sure that no drag is left open.
  write("form15", "cango", "1");
  QTest::mousePress(Form15->Image2, Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseRelease(Form15->Image2, Qt::LeftButton, {}, QPoint(50, 50));
  moveOver(Form15->Image2, QPoint(70, 57));
  EXPECT_EQ(QPoint(Form15->Left(), Form15->Top()), QPoint(520, 107));
}

TEST_F(SettingsWindowTest, AMoveOverTheBackgroundSlidesTheDesignerAway) {
  startWith("false");
  Form6->show();
  Form6->SetTop(10);
  // The timer is switched on by hand, so the move over the background has something to switch off
  // before it starts Timer2.
  Form6->Timer1->setEnabled(true);
  moveOver(Form15->Image2, QPoint(30, 30));
  EXPECT_FALSE(Form6->Timer1->enabled());
  EXPECT_TRUE(Form6->Timer2->enabled());
}

TEST_F(SettingsWindowTest, ActivationOpensTheHandleByTheModeAndTheDesigner) {
  startWith("true");
  // The handle is dropped so that activation has to open it again. With the designer hidden it
  // takes the file named in the start window's Edit2, and the design menus stay off.
  SettingsIni.reset();
  Form1->Edit2->setText("\\skin1.dat");
  album_.writeIni("\\skin1.dat", {{"sys", "keep", "true"}});
  Form15->FormActivate();
  EXPECT_EQ(SettingsIniPath, album_.path("\\skin1.dat"));
  EXPECT_FALSE(PopupMenus::autoPopup("TForm15", "PopupMenu1"));

  // With the designer showing, the project file wins over the skin named in Edit2, and the popup
  // menus are allowed.
  Form6->show();
  Form15->FormActivate();
  EXPECT_EQ(SettingsIniPath, album_.path("\\sys.dat"));
  EXPECT_TRUE(PopupMenus::autoPopup("TForm15", "PopupMenu1"));
  EXPECT_TRUE(PopupMenus::autoPopup("TForm15", "PopupMenu2"));

  // A CD album names its project file in full, once.
  Form6->hide();
  CdAlbum = true;
  Form1->Edit2->setText("\\sys.dat");
  Form15->FormActivate();
  // The second activation finds the full path already in Edit2 and must not put the album root in
  // front of it again.
  Form15->FormActivate();
  EXPECT_EQ(Form1->Edit2->text(), album_.root() + "\\sys.dat");
  EXPECT_EQ(SettingsIniPath, album_.path("\\sys.dat"));
}

}  // namespace settings_window_test
