/*
 * Drives the main window's activation and checks its effects: the start-up press of one main
 * control, the path and CD state, the popup menus, the window's shape and the first song. Most
 * tests write an album with start and call FormActivate themselves; the menu tests let the real
 * first show run it. Activation leaves texts in Edit3 and Edit4, and tests that activate twice in
 * different settings empty one of them in between. Settings changed after start go through
 * ProjectIni.
 */
#include <QMenu>
#include <QTest>
#include <functional>
#include <optional>

#include "player/playback_context.h"
#include "playback_fixture.h"
#include "player/music_playlist.h"
#include "support/real_input.h"
#include "support/waits.h"

namespace main_window_activation_test {

using ActivationTest = PlaybackTest;

TEST_F(ActivationTest, StartupPressRunsOnceAndSilently) {
  album_.writeWav("\\data\\s2.wav");
  album_.writeWav("\\data\\s3.wav");
  album_.writeIni("\\data\\sbutton2.ini", {{"button1", "font1", "甲"}, {"button3", "font1", "丙"}});
  album_.writeIni("\\data\\slabel2.ini", {{"label1", "font1", "子"}, {"label2", "font1", "丑"}});
  // [form25] down 2 picks main button 2, and checkbox2 makes the labels follow a button, so
  // slabel2.ini is shown along with sbutton2.ini.
  start({{"sys", "keep", "true"},
         {"form25", "down", "2"},
         {"form10", "checkbox2", "1"},
         {"wav", "caption", "开"},
         {"sbutton2", "sound", "\\data\\s2.wav"},
         {"sbutton3", "sound", "\\data\\s3.wav"}});
  Form15->SpeedButton38->setCaption("开");

  form_->FormActivate();

  EXPECT_EQ(form_->SpeedButton11->caption(), "甲");
  // sbutton2.ini has no [button2], so the second place stays empty and the third entry does not
  // move up.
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
  // Sound is on and s2.wav exists, so an empty list means the press was silent, not that there was
  // nothing to play.
  EXPECT_TRUE(played().isEmpty()) << played().join(",").toStdString();  // pressed silently

  // A second activation presses nothing again.
  form_->Label45->setCaption("x");
  form_->FormActivate();
  // Another press would have written 第1页 over the x.
  EXPECT_EQ(form_->Label45->caption(), "x");

  // Later clicks play their sounds.
  form_->SpeedButton3Click();
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\s3.wav")});
}

// The number counts through the three families in turn, ten each: 10 is button 10, 13 is picture 3
// (13 - 10), 25 is label 5 (25 - 20). 0, 31 and -1 lie outside 1 to 30 and press nothing.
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
    // A fresh state keeps the section of the case before from showing up in a case that presses
    // nothing.
    playState() = PlayState();
    ProjectIni->WriteString("form25", "down", c.down);
    // A caption to begin with, so that its clearing shows even when nothing is pressed.
    form_->Button11->setCaption("哪一个按钮先按下");
    form_->Button11Click();
    EXPECT_EQ(playState().ActiveMainSection, c.section);
    EXPECT_EQ(form_->Button11->caption(), "");
  }
  // Main picture 3: its family, code and marker.
  ProjectIni->WriteString("form25", "down", "13");
  // Pressed again because the loop ended with -1. The code is the letter c, the control's number
  // and 0000; with c the marker is in Edit7 and Edit1 stays empty.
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
  // Page 1, item 4 is read from line1 of [button4]. The file is open although no control was
  // pressed.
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
  // A leftover marker, so that finding Edit1 empty afterwards proves activation cleared it. This
  // is the main window's Edit1, not the one of Form1 set above.
  form_->Edit1->setText("button");
  form_->FormActivate();
  EXPECT_TRUE(CdAlbum);
  // An album that is not on CD has the length of its root folder here; 0 leaves paths whole.
  EXPECT_EQ(BaseFolderLength, 0);
  EXPECT_EQ(form_->Edit1->text(), "");
  EXPECT_EQ(PlayIniPath, album_.path("\\sys.dat"));
}

// The shared text box and the picture browser after the real first show of
// the main window (which runs its activation), as placed by an album.
class ActivationMenuTest : public ActivationTest {
 protected:
  // Form6 must exist and show before the main window does, because the first show runs the
  // activation. The bounds given to Memo1 and Panel1 leave room for the click point of rightClick.
  void showWindow(const char* keep, bool designer) {
    start({{"sys", "keep", keep}});
    if (designer) {
      Form6 = new TForm6();
      Form6->show();
    }
    form_->resize(480, 360);
    form_->Memo1->setBounds(20, 20, 160, 80);
    form_->Memo1->setText("文本框");
    form_->Memo1->show();
    form_->Panel1->setBounds(240, 20, 120, 120);
    form_->Panel1->show();
    RealInput::windowOf(form_);
    // Activation writes this text, so its arrival tells that the menus are set up before a test
    // clicks.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form_->Edit4->text() == "Kestrune"; }, kWaitMs));
  }
  // What a right click on the point of the control opens (closed again).
  QMenu* rightClick(QWidget* control) {
    // The point (30, 30) falls inside both the 160 x 80 text box and the 120 x 120 panel.
    RealInput::click(control, Qt::RightButton, QPoint(30, 30));
    return RealInput::takeOpenMenu();
  }
  // Separators are left out and the menu's order is kept, so the tests compare order as well as
  // wording.
  static QStringList captions(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  }
};

TEST_F(ActivationMenuTest, DesignModeTextBoxAndBrowserOpenTheirOwnMenus) {
  showWindow("false", true);
  QMenu* menu = rightClick(form_->Memo1);
  ASSERT_EQ(menu, form_->PopupMenu6);
  EXPECT_EQ(captions(menu), (QStringList{"移动", "一般设置", "字体设置", "去掉框架", "平面效果", "删除"}));
  menu = rightClick(form_->Panel1);
  ASSERT_EQ(menu, form_->PopupMenu8);
  EXPECT_EQ(captions(menu), (QStringList{"移动", "一般设置", "小浏览器", "背景图像", "删除"}));
  EXPECT_TRUE(PopupMenus::autoPopup("TForm29", "PopupMenu1"));
  EXPECT_TRUE(PopupMenus::autoPopup("TForm13", "PopupMenu1"));
}

TEST_F(ActivationMenuTest, PlayModeShowsNoMenuAtAll) {
  showWindow("true", false);
  EXPECT_EQ(rightClick(form_->Memo1), nullptr);  // not even the text box's standard menu
  EXPECT_EQ(rightClick(form_->Panel1), nullptr);
  EXPECT_FALSE(PopupMenus::autoPopup("TForm29", "PopupMenu1"));
  EXPECT_FALSE(PopupMenus::autoPopup("TForm13", "PopupMenu1"));
}

// Hides every control placed on the main window, then shows the given ones.
void onlyShow(TForm3* form, std::initializer_list<QWidget*> shown) {
  // Only direct children are hidden; what lies inside a panel keeps its own state and returns with
  // the panel.
  for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
  for (QWidget* w : shown) w->show();
}

// With keep "err" and [form3] visible 1, the mask is the union of the rectangles of the controls
// still showing. Image1 and Image2 are shown beforehand, but activation hides them, so they add
// nothing to it.
TEST_F(ActivationTest, ErrModeShapesTheWindowToItsVisibleControls) {
  start({{"sys", "keep", "err"}, {"form3", "visible", "1"}});
  onlyShow(form_, {form_->SpeedButton1, form_->Label20, form_->Image1, form_->Image2, form_->Panel1});
  form_->SpeedButton1->setBounds(10, 10, 80, 40);
  // With auto-size on, the label could fit itself to its text and lose the 50 x 20 that the
  // expected region counts on.
  form_->Label20->setAutoSize(false);
  form_->Label20->setBounds(200, 100, 50, 20);
  form_->Panel1->setBounds(300, 10, 60, 60);
  form_->FormActivate();
  EXPECT_TRUE(form_->Image1->isHidden());
  EXPECT_TRUE(form_->Image2->isHidden());
  const QRegion expected = QRegion(10, 10, 80, 40) + QRegion(200, 100, 50, 20) + QRegion(300, 10, 60, 60);
  EXPECT_EQ(form_->mask(), expected);

  form_->RestoreFullWindowRegion();
  // An empty mask means that no shape is set and the whole window shows.
  EXPECT_TRUE(form_->mask().isEmpty());
}

// Each half meets just one of the two conditions for shaping, first the mode without the visible
// key, then the key without the mode, so neither is enough alone.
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
  // Music counts as on when this caption equals the [music] caption of the album, so the two texts
  // must match.
  Form15->SpeedButton37->setCaption("音乐开");
  form_->FormActivate();
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\song0.wav")});
}

// Shown by the program, the window paints before the first song loads the
// media framework.
TEST_F(ActivationTest, TheFirstSongWaitsForTheWindowsFirstPaint) {
  album_.writeWav("\\data\\song0.wav");
  start({{"sys", "keep", "true"},
         {"music", "caption", "音乐开"},
         {"song", "play", "yes"},
         {"song", "song0", "\\data\\song0.wav"}});
  Form15->SpeedButton37->setCaption("音乐开");
  // Whether a song had started when the window first painted.
  struct PaintSpy : QObject {
    std::function<bool()> songStarted;
    std::optional<bool> atFirstPaint;
    bool eventFilter(QObject*, QEvent* e) override {
      // Only the first paint is recorded; later ones find atFirstPaint filled and leave it alone.
      if (e->type() == QEvent::Paint && !atFirstPaint) atFirstPaint = songStarted();
      return false;
    }
  } spy;
  spy.songStarted = [&] { return !played().isEmpty(); };
  // Installed before show, so that the first paint cannot slip by.
  form_->installEventFilter(&spy);
  form_->show();
  form_->FormActivate();  // before the window system exposed it
  EXPECT_TRUE(played().isEmpty());
  // The wait runs the event loop, which lets the window paint and then the song start.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !played().isEmpty(); }, kWaitMs));
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\song0.wav")});
  // The optional tells a paint before any song (false) from no paint seen at all (empty).
  EXPECT_EQ(spy.atFirstPaint, std::optional<bool>(false));
  form_->removeEventFilter(&spy);
}

TEST_F(ActivationTest, NoSongWithOtherLetterCaseOrMusicOff) {
  album_.writeWav("\\data\\song0.wav");
  start({{"sys", "keep", "true"},
         {"music", "caption", "音乐开"},
         {"music", "caption2", "音乐关"},
         {"song", "play", "Yes"},
         {"song", "song0", "\\data\\song0.wav"}});
  // Music on, [song] play "Yes": no song, the index starts over.
  Form15->SpeedButton37->setCaption("音乐开");
  // Any value but 0 would do: it makes the reset visible here and the untouched index visible in
  // the second half.
  AlbumSongIndex = 7;
  form_->FormActivate();
  EXPECT_TRUE(played().isEmpty());
  EXPECT_EQ(AlbumSongIndex, 0);

  // Music off (the toggle shows caption2), [song] play "yes": no song, and the
  // index keeps its value.
  ProjectIni->WriteString("song", "play", "yes");
  Form15->SpeedButton37->setCaption("音乐关");
  form_->Edit3->setText(QString());  // the music block has not run yet
  AlbumSongIndex = 7;
  form_->FormActivate();
  EXPECT_TRUE(played().isEmpty());
  EXPECT_EQ(AlbumSongIndex, 7);
  // The text is back in Edit3, so the music block did run, and the silence comes from the toggle.
  EXPECT_EQ(form_->Edit3->text(), "Quillmere软件");
}

}  // namespace main_window_activation_test
