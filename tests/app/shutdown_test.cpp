// The close of the start window: per-user values, the test run's end, the end
// window and the tray icon.
#include "app_fixture.h"
#include "platform/speed_button.h"
#include "support/real_input.h"
#include "support/waits.h"

namespace shutdown_test {

SpeedButton* toggle(const char* name) { return Form15->findChild<SpeedButton*>(QString::fromLatin1(name)); }

TEST_F(AppTest, TestRunCloseResetsTheModeKeysAndRelaunchesOnce) {
  // [forms] part set but no recorded resolution: the close still completes.
  album.writeProject({{"sys", "keep", "true"}, {"sys", "tryrun", "true"}, {"forms", "part", "1"}});
  createAndStart();
  // The project sets only tryrun, so this key comes from the start; the false expected after the
  // close is therefore a real reset.
  ASSERT_EQ(sysKey("newtryrun"), "true");
  endStart();
  Form1->Close();
  EXPECT_EQ(sysKey("keep"), "false");
  EXPECT_EQ(sysKey("tryrun"), "false");
  EXPECT_EQ(sysKey("newtryrun"), "false");
  EXPECT_EQ(services->shell->relaunches.size(), 1);
  EXPECT_EQ(programEnds(), 1);
  // The start switched to 640 x 480; nothing recorded, so nothing restored.
  EXPECT_EQ(services->display->requests, QList<QSize>{QSize(640, 480)});
  Form1->Close();  // a second close request changes nothing
  EXPECT_EQ(services->shell->relaunches.size(), 1);
  EXPECT_EQ(programEnds(), 1);
}

TEST_F(AppTest, CloseRestoresTheRecordedResolution) {
  album.writeProject({{"sys", "keep", "true"}, {"forms", "part", "3"}});
  setPref("Skins", 0);
  // Must be set before the start, which records this mode and then switches to 1024 x 768 for part
  // 3; the close can only go back to what was recorded then.
  services->display->mode = QSize(1280, 1024);
  createAndStart();
  EXPECT_EQ(pref("part.width"), 1280);
  Form1->Close();
  EXPECT_EQ(services->display->requests, (QList<QSize>{QSize(1024, 768), QSize(1280, 1024)}));
  EXPECT_TRUE(services->shell->relaunches.isEmpty());
}

TEST_F(AppTest, PlayModeCloseStoresPositionAndToggles) {
  album.writeProject({{"sys", "keep", "true"},
                      {"form3", "align", "alnone"},
                      {"form3", "left", "70"},
                      {"form3", "top", "40"},
                      {"form25", "checkbox4", "1"},
                      {"form25", "checkbox3", "0"},
                      {"music", "caption", "音乐开"},
                      {"music", "caption2", "音乐关"},
                      {"wav", "caption", "提示开"},
                      {"lines", "caption", "连接开"},
                      {"ende", "caption", "激活开"}});
  setPref("Skins", 3);
  createAndStart();
  endStart();
  // Differs from the project's left 70 and top 40, so the stored values can only come from the
  // moved window.
  Form3->SetLeft(123);
  Form3->SetTop(45);
  ASSERT_NE(toggle("SpeedButton37"), nullptr);
  // The close derives each stored value from the button's caption. The text of the section's
  // caption key gives 0, as for wav and lines. Another text gives 1: music shows its caption2, and
  // ende is empty where its caption is "激活开".
  toggle("SpeedButton37")->setCaption("音乐关");
  toggle("SpeedButton38")->setCaption("提示开");
  toggle("SpeedButton39")->setCaption("连接开");
  toggle("SpeedButton40")->setCaption("");
  Form1->Close();
  EXPECT_EQ(pref("Form3.Top"), 45);
  EXPECT_EQ(pref("Form3.Left"), 123);
  EXPECT_EQ(pref("music"), 1);
  EXPECT_EQ(pref("wav"), 0);
  EXPECT_EQ(pref("lines"), 0);
  EXPECT_EQ(pref("ende"), 1);
  EXPECT_EQ(pref("Skins"), 0);
  EXPECT_EQ(programEnds(), 1);

  // The next start takes the stored position back.
  DestroyForms();
  createAndStart();
  // The project was written with left 70, so 123 shows that the per-user position wins over the
  // album's.
  EXPECT_EQ(Form3->Left(), 123);
  EXPECT_EQ(Form3->Top(), 45);
}

TEST_F(AppTest, DesignModeCloseWritesNoPlayerValues) {
  album.writeProject({{"sys", "keep", "false"}, {"form25", "checkbox4", "1"}, {"form25", "checkbox3", "0"}});
  setPref("Skins", 2);
  createAndStart();
  Form1->Close();
  EXPECT_FALSE(hasPref("Form3.Top"));
  // The play-mode close sets this to 0; with keep false it stays as it was.
  EXPECT_EQ(pref("Skins"), 2);
  EXPECT_EQ(programEnds(), 1);
}

TEST_F(AppTest, ViewerCloseStoresTheSongIndexOnlyWithMusic) {
  setPref("svk2", 4);
  setPref("song2", 1);
  createAndStart({"/tmp/x.jpg"});
  EXPECT_EQ(BrowserSongIndex, 4);
  ASSERT_TRUE(Form37->XP_CheckBox1->isChecked());
  // Moved away from the 4 loaded at the start, so a stored 7 must have been written by the close.
  BrowserSongIndex = 7;
  Form1->Close();
  EXPECT_EQ(pref("svk2"), 7);
  EXPECT_EQ(programEnds(), 1);
}

TEST_F(AppTest, EndWindowShowsForItsTimeThenEndsTheProgram) {
  album.writeProject({{"sys", "keep", "true"}, {"form5", "visible", "1"}, {"form5", "timer1", "1500"}});
  createAndStart();
  endStart();
  Form13->EndAlbum(*LoaderIni);
  EXPECT_TRUE(Form13->isVisible());
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_EQ(Form13->Timer1->interval(), 1500);
  EXPECT_TRUE(Form13->Timer1->enabled());
  EXPECT_EQ(programEnds(), 0);
  // Calling the handler directly spares the test the wait of 1500 ms.
  Form13->Timer1Timer();
  EXPECT_EQ(programEnds(), 1);
}

TEST_F(AppTest, EndWindowWithoutTimeOrSwitchedOffEndsAtOnce) {
  // Either reason is enough alone: the time is missing, the time is 0, or the window is off
  // although it has a time of 1500.
  const IniRows cases[] = {{{"form5", "visible", "1"}},
                           {{"form5", "visible", "1"}, {"form5", "timer1", "0"}},
                           {{"form5", "visible", "0"}, {"form5", "timer1", "1500"}}};
  for (const IniRows& rows : cases) {
    AlbumFixture caseAlbum;
    qputenv("TESSALY_ALBUM", caseAlbum.root().toLocal8Bit());
    IniRows project = rows;
    project.push_back({"sys", "keep", "true"});
    caseAlbum.writeProject(project);
    createAndStart();
    endStart();
    Form13->EndAlbum(*LoaderIni);
    EXPECT_EQ(programEnds(), 1);
    EXPECT_FALSE(Form13->Timer1->enabled());
    // The windows go before caseAlbum, whose scope ends with this pass. Dropping the spy as well
    // keeps this row's program end out of the next row's count.
    DestroyForms();
    spy.reset();
  }
}

TEST_F(AppTest, TrayIconOnlyReplacesTheTaskbarEntryWhenShown) {
  album.writeProject({{"sys", "keep", "true"}, {"form25", "checkbox2", "1"}});
  services->tray->available = false;
  // No start is needed: the tray icon is set up while the windows are made.
  create();
  EXPECT_FALSE(services->tray->shown);
  EXPECT_FALSE(Form1->windowFlags().testFlag(Qt::Tool));  // keeps its task-bar entry
  DestroyForms();

  services->tray->available = true;
  create();
  EXPECT_TRUE(services->tray->shown);
  EXPECT_TRUE(TrayIcon::taskbarEntryHidden());
  // Qt's window types share bits, and SplashScreen contains all those of Tool, so the masked type
  // is compared as a whole.
  EXPECT_EQ(Form1->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  DestroyForms();
  EXPECT_FALSE(services->tray->shown);  // removed with the start window
}

TEST_F(AppTest, TrayClicksHideAndRestoreTheAlbum) {
  album.writeProject({{"sys", "keep", "true"}, {"form25", "checkbox2", "1"}});
  services->tray->available = true;
  createAndStart();
  endStart();
  // Gives the hide a second window to take away and the restore one to bring back, beside the main
  // window.
  Form15->Show();
  ASSERT_TRUE(Form3->isVisible());
  ASSERT_TRUE(services->tray->activate);
  Form1->TrayIconMessage(516);  // another mouse notice: nothing
  EXPECT_TRUE(Form3->isVisible());
  services->tray->activate();
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_FALSE(Form15->isVisible());
  EXPECT_EQ(Form3->Button2->caption(), "");
  EXPECT_EQ(Form3->Button1->caption(), "转变");
  services->tray->activate();
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_TRUE(Form15->isVisible());
  EXPECT_FALSE(Form14->isVisible());
  EXPECT_FALSE(Form2->isVisible());
}

TEST_F(AppTest, RestoreBeforeTheFirstHideShowsOnlyTheMainWindow) {
  album.writeProject({{"sys", "keep", "true"}});
  createAndStart();
  // Without endStart() the main window is not up yet, so this click restores although nothing was
  // hidden before.
  Form1->TrayIconMessage(TrayIcon::kLeftButtonDown);
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_FALSE(Form2->isVisible());
  EXPECT_FALSE(Form14->isVisible());
  EXPECT_FALSE(Form15->isVisible());
  EXPECT_FALSE(Form29->isVisible());
}

TEST_F(AppTest, DecorationWindowReportsTheScreenSize) {
  create();
  Form2->Button1Click();
  EXPECT_EQ(Form2->Label1->caption(), "1024");
  EXPECT_EQ(Form2->Label2->caption(), "768");
  // The labels must follow a mode changed after the window was made, so each click has to read the
  // size anew.
  services->display->setMode(QSize(640, 480));
  Form2->Button1Click();
  EXPECT_EQ(Form2->Label1->caption(), "640");
  EXPECT_EQ(Form2->Label2->caption(), "480");
}

// The end window's menu, through a real right click after a real start: it
// opens in design mode, where the main window's first activation switched it
// on, and never in play mode.
class EndWindowMenuTest : public AppTest {
 protected:
  QMenu* rightClickAfterStart(const char* keep) {
    album.writeProject({{"sys", "keep", keep}});
    createAndStart();
    endStart();
    // Lets the main window's activation work finish before the click. Without this wait the
    // design-mode click could come too early, and a null in play mode would prove nothing.
    EXPECT_TRUE(QTest::qWaitFor([] { return Form3->Edit4->text() == "Kestrune"; }, kWaitMs));
    // Shown directly, since EndAlbum() would end the program at once: this project gives the end
    // window no time.
    Form13->Show();
    RealInput::click(Form13->Image1, Qt::RightButton, QPoint(5, 5));
    return RealInput::takeOpenMenu();
  }
};

TEST_F(EndWindowMenuTest, OpensInDesignMode) {
  QMenu* menu = rightClickAfterStart("false");
  ASSERT_EQ(menu, Form13->PopupMenu1);
  // value(0) yields null for an empty menu, so the check fails instead of reading out of range.
  EXPECT_EQ(menu->actions().value(0), Form13->N1);
}

TEST_F(EndWindowMenuTest, StaysShutInPlayMode) { EXPECT_EQ(rightClickAfterStart("true"), nullptr); }

}  // namespace shutdown_test
