// The viewer's background music: the music bar, the song name bar, the song
// timer and the viewer settings window's music group.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "media/lyrics_bar_window.h"
#include "media/lyrics_maker_window.h"
#include "media/song_bar_window.h"
#include "media/viewer_music.h"
#include "platform/memo.h"
#include "support/real_input.h"
#include "support/waits.h"
#include "viewer_fixture.h"

namespace viewer_music_test {

class ViewerMusicTest : public ViewerTest {
 protected:
  // Songs s0.wav .. s<n-1>.wav in a music folder of their own.
  void makeSongs(int count) {
    for (int k = 0; k < count; ++k) writeFile(QStringLiteral("s%1.wav").arg(k), "RIFF");
  }
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(music.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The viewer in viewer mode with the music on ("||") over the music folder.
  void startViewerWithMusic(int songs) {
    makeSongs(songs);
    openViewer(picture("a.bmp", {40, 30}));
    Form37->XP_CheckBox1->setChecked(true);
    Form37->SetMusicFolder(music.path());
    Form39->FlatSpeedButton7->setCaption("||");
    Form39->Show();
  }
  FakePlayer* player() const { return static_cast<FakePlayer*>(Form37->MediaPlayer1.get()); }
  QString playing() const { return player()->playing ? QFileInfo(player()->file).fileName() : QString(); }
  void click(SpeedButton* button) { RealInput::click(button); }
  // The song name bar hides three seconds after a press and the lyrics clock
  // ticks every second, and a real click can take that long on a busy machine.
  // Tests that look at the bars right after clicks stop those clocks; Interval
  // and Enabled stay as the program sets them.
  static void stopTheBarClocks() {
    Form40->Timer1->setOnTimer(nullptr);
    Form46->Timer1->setOnTimer(nullptr);
  }

  QTemporaryDir music;
};

TEST_F(ViewerMusicTest, ThePlaylistListsTheSongsOfTheFolderByNameInAnyCase) {
  writeFile("b.MP3", "x");
  writeFile("A.wav", "x");
  writeFile("c.Mid", "x");
  writeFile("d.ogg", "x");
  writeFile(".e.mp3", "x");
  QDir(music.path()).mkdir("f.wav");
  EXPECT_EQ(TForm37::songsOf(music.path()), (QStringList{"A.wav", "b.MP3", "c.Mid"}));
}

TEST_F(ViewerMusicTest, SongButtonsStartTheirSongAndWrapAroundThroughClicks) {
  startViewerWithMusic(5);
  stopTheBarClocks();
  struct Row {
    int from;
    SpeedButton* TForm39::*button;
    int to;
  };
  const Row rows[] = {
      {0, &TForm39::FlatSpeedButton6, 4},   // "<" on the first: the last
      {4, &TForm39::FlatSpeedButton8, 0},   // ">" on the last: the first
      {2, &TForm39::FlatSpeedButton6, 1},   // "<"
      {2, &TForm39::FlatSpeedButton8, 3},   // ">"
      {3, &TForm39::FlatSpeedButton5, 0},   // "|<"
      {1, &TForm39::FlatSpeedButton9, 4},   // ">|"
      {-1, &TForm39::FlatSpeedButton6, 4},  // "<" before any song: the last
      {9, &TForm39::FlatSpeedButton6, 0},   // "<" beyond the list: the first
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.from);
    BrowserSongIndex = row.from;
    click(Form39->*row.button);
    EXPECT_EQ(BrowserSongIndex, row.to);
    EXPECT_EQ(playing(), QStringLiteral("s%1.wav").arg(row.to));
    EXPECT_EQ(Form37->FileListBox1->currentRow(), row.to);
    EXPECT_TRUE(Form40->isVisible());
    EXPECT_EQ(Form40->Label1->caption(), QStringLiteral("s%1.wav").arg(row.to));
    EXPECT_EQ(Form40->Width(), Form40->Label1->width() + 6);
    EXPECT_EQ(Form40->Left(), qRound(1024 / 2.0 - Form40->Width() / 2.0));
  }
  EXPECT_FALSE(Form37->Timer1->enabled());

  // Stopped ("|>"), the four song buttons do nothing.
  click(Form39->FlatSpeedButton7);
  ASSERT_EQ(Form39->FlatSpeedButton7->caption(), "|>");
  for (auto button : {&TForm39::FlatSpeedButton5, &TForm39::FlatSpeedButton6, &TForm39::FlatSpeedButton8,
                      &TForm39::FlatSpeedButton9})
    click(Form39->*button);
  EXPECT_EQ(BrowserSongIndex, 0);
  EXPECT_FALSE(player()->playing);
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

TEST_F(ViewerMusicTest, PlayStopsAndPlaysOnAndRemembersTheState) {
  startViewerWithMusic(3);
  stopTheBarClocks();
  BrowserSongIndex = 0;
  click(Form39->FlatSpeedButton8);
  ASSERT_EQ(playing(), "s1.wav");
  Form46->Timer1->setEnabled(true);

  click(Form39->FlatSpeedButton7);
  EXPECT_EQ(Form39->FlatSpeedButton7->caption(), "|>");
  EXPECT_FALSE(player()->playing);
  EXPECT_TRUE(player()->opened);  // stopped, not closed: it plays on from there
  EXPECT_FALSE(Form46->Timer1->enabled());
  EXPECT_EQ(pref("play"), 0);

  Form40->Hide();
  click(Form39->FlatSpeedButton7);
  EXPECT_EQ(Form39->FlatSpeedButton7->caption(), "||");
  EXPECT_EQ(playing(), "s1.wav");
  EXPECT_TRUE(Form46->Timer1->enabled());
  EXPECT_FALSE(Form37->Timer1->enabled());
  EXPECT_EQ(pref("play"), 1);
  EXPECT_TRUE(Form40->isVisible());
  EXPECT_EQ(Form40->Label1->caption(), "s1.wav");
}

TEST_F(ViewerMusicTest, AfterTheStartPlayShowsTheLastSongAndStartsTheOneAfterIt) {
  startViewerWithMusic(6);
  player()->mustOpen = true;  // nothing is open yet: play raises
  Form39->FlatSpeedButton7->setCaption("|>");
  BrowserSongIndex = 4;
  click(Form39->FlatSpeedButton7);
  EXPECT_EQ(Form40->Label1->caption(), "s4.wav");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Form37->Timer1->enabled(); }, kWaitMs));
  EXPECT_EQ(playing(), "s5.wav");
  EXPECT_EQ(BrowserSongIndex, 5);
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

TEST_F(ViewerMusicTest, TheSongNameShowsForThreeSecondsAfterTheLastPress) {
  startViewerWithMusic(3);
  BrowserSongIndex = 0;
  click(Form39->FlatSpeedButton8);
  EXPECT_TRUE(Form40->isVisible());
  EXPECT_EQ(Form40->Timer1->interval(), 3000);
  // The bar's clock, driven: a second press just before the first press's
  // three seconds are over counts them again from zero.
  Form40->Timer1->countFrom(2990);
  click(Form39->FlatSpeedButton8);
  EXPECT_EQ(Form40->Label1->caption(), "s2.wav");
  QTest::qWait(100);  // the first press's count would have hidden the bar by now
  EXPECT_TRUE(Form40->isVisible());
  // Three seconds after the second press it hides.
  Form40->Timer1->countFrom(3000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Form40->isVisible(); }, kWaitMs));
  EXPECT_FALSE(Form40->Timer1->enabled());
}

TEST_F(ViewerMusicTest, TheEndOfASongStartsTheNextOnlyWhileTheMusicIsOn) {
  startViewerWithMusic(3);
  BrowserSongIndex = 1;
  click(Form39->FlatSpeedButton8);
  ASSERT_EQ(playing(), "s2.wav");
  player()->finish();
  EXPECT_TRUE(Form37->Timer1->enabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Form37->Timer1->enabled(); }, kWaitMs));
  EXPECT_EQ(playing(), "s0.wav");  // after the last, the first

  Form39->FlatSpeedButton7->setCaption("|>");
  player()->finish();
  EXPECT_FALSE(Form37->Timer1->enabled());
}

TEST_F(ViewerMusicTest, ASongThatCannotStartHandsOverToTheSongTimerSilently) {
  startViewerWithMusic(4);
  QFile::remove(music.filePath("s2.wav"));  // still listed
  BrowserSongIndex = 1;
  click(Form39->FlatSpeedButton8);
  // The song timer ticks every 10 ms, so on a busy machine it may already have
  // moved on by the time the click returns: look only at where it ends.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Form37->Timer1->enabled(); }, kWaitMs));
  EXPECT_EQ(BrowserSongIndex, 3);
  EXPECT_EQ(playing(), "s3.wav");

  // ">|" onto a song that fails: nothing further is tried.
  QFile::remove(music.filePath("s3.wav"));
  BrowserSongIndex = 0;
  click(Form39->FlatSpeedButton9);
  EXPECT_FALSE(Form37->Timer1->enabled());
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

TEST_F(ViewerMusicTest, AnEmptyPlaylistLetsTheMusicRest) {
  startViewerWithMusic(0);
  click(Form39->FlatSpeedButton8);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !Form37->Timer1->enabled(); }, kWaitMs));
  EXPECT_EQ(Form39->FlatSpeedButton7->caption(), "||");
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

TEST_F(ViewerMusicTest, SongsWithALyricsFileShowTheLyricsBarAndOthersCloseIt) {
  startViewerWithMusic(3);
  stopTheBarClocks();
  writeFile("s1.lrc", AlbumFixture::toGbk("[00:01]一\r\n[00:02]二\r\n"));
  BrowserSongIndex = 0;
  click(Form39->FlatSpeedButton8);
  EXPECT_TRUE(Form46->isVisible());
  EXPECT_EQ(LyricsPath, music.filePath("s1.lrc"));
  EXPECT_EQ(Form46->Memo1->lines(), (QStringList{"[00:01]一", "[00:02]二"}));
  EXPECT_TRUE(Form46->Timer1->enabled());
  click(Form39->FlatSpeedButton8);
  EXPECT_FALSE(Form46->isVisible());
  EXPECT_FALSE(Form46->Timer1->enabled());
  EXPECT_EQ(playing(), "s2.wav");
}

// A one-line lyrics file of megabytes (no song has one) is refused with a
// word said aside; the song plays without the lyrics bar.
TEST_F(ViewerMusicTest, LyricsBeyondTheSizeLimitAreSaidAndTheSongPlaysWithoutThem) {
  startViewerWithMusic(3);
  stopTheBarClocks();
  writeFile("s1.lrc", QByteArray(3 << 20, 'a'));
  BrowserSongIndex = 0;
  click(Form39->FlatSpeedButton8);
  EXPECT_EQ(services->messages->errors, QStringList{"文件太大（超过 2 MB），不能打开：" + music.filePath("s1.lrc")});
  EXPECT_EQ(services->messages->asides, services->messages->errors) << "a box that stops nothing";
  EXPECT_FALSE(Form46->isVisible());
  EXPECT_EQ(playing(), "s1.wav");
}

TEST_F(ViewerMusicTest, KeysOnTheBarsActOnTheViewerAndClosingTheSongBarClosesTheMusicBar) {
  startViewerWithMusic(3);
  BrowserSongIndex = 0;
  QTest::keyClick(Form39, Qt::Key_6, Qt::NoModifier);
  EXPECT_EQ(playing(), "s1.wav");
  QTest::keyClick(Form40, Qt::Key_8, Qt::NoModifier);
  EXPECT_EQ(playing(), "s0.wav");
  Form40->Close();
  EXPECT_FALSE(Form39->isVisible());
}

TEST_F(ViewerMusicTest, TwoRealSongsPlayOneAfterTheOther) {
  Services::setMedia(nullptr);  // GStreamer (a fake sink without a sound card)
  album.writeWav("\\music\\a.wav", 300);
  album.writeWav("\\music\\b.wav", 300);
  openViewer(picture("a.bmp", {40, 30}));
  Form37->XP_CheckBox1->setChecked(true);
  Form37->SetMusicFolder(album.path("\\music"));
  Form39->FlatSpeedButton7->setCaption("||");
  BrowserSongIndex = -1;
  Form37->Timer1->setEnabled(true);  // as the start does
  EXPECT_TRUE(QTest::qWaitFor([] { return BrowserSongIndex == 1; }, kWaitMs));
  EXPECT_EQ(SongFileName, "b.wav");
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

// ---- the settings window's music group

TEST_F(ViewerMusicTest, OkWritesTheMusicChoiceAndCloses) {
  makeSongs(1);
  createWindows();
  Form37->Show();
  Form37->SetMusicFolder(music.path());
  RealInput::click(Form37->XP_CheckBox1);
  ASSERT_TRUE(Form37->XP_CheckBox1->isChecked());
  EXPECT_TRUE(Form37->FileListBox1->isEnabled());
  EXPECT_TRUE(Form37->DirectoryListBox1->isEnabled());
  RealInput::click(Form37->XP_Button2);
  EXPECT_FALSE(Form37->isVisible());
  {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    EXPECT_EQ(prefs.ReadString("song"), QDir(music.path()).absolutePath());
    EXPECT_TRUE(prefs.ReadBool("song2"));
  }

  Form37->Show();
  RealInput::click(Form37->XP_CheckBox1);
  EXPECT_FALSE(Form37->DriveComboBox1->isEnabled());
  EXPECT_FALSE(Form37->DirectoryListBox1->isEnabled());
  EXPECT_FALSE(Form37->FileListBox1->isEnabled());
  EXPECT_EQ(Form37->MusicFolder(), QDir(music.path()).absolutePath());  // the folder stays
  RealInput::click(Form37->XP_Button2);
  UserPrefs prefs;
  ASSERT_TRUE(prefs.OpenKey());
  EXPECT_EQ(prefs.ReadString("song"), "none");
  EXPECT_FALSE(prefs.ReadBool("song2"));
}

TEST_F(ViewerMusicTest, ADoubleClickTriesTheSongAndTheLyricsButtonOpensTheMakerForIt) {
  makeSongs(3);
  writeFile("s2.lrc", AlbumFixture::toGbk("[00:03]词\r\n"));
  createWindows();
  Form37->Show();
  Form37->XP_CheckBox1->setChecked(true);
  Form37->SetMusicFolder(music.path());

  // Before any song started: nothing opens.
  BrowserSongIndex = -1;
  RealInput::click(Form37->XP_Button4);
  EXPECT_FALSE(Form45->isVisible());
  EXPECT_TRUE(Form37->isEnabled());

  QListWidget* list = Form37->FileListBox1;
  QWindow* window = RealInput::windowOf(list);
  list->doItemsLayout();
  const QPoint item = RealInput::inWindow(list->viewport(), list->visualItemRect(list->item(2)).center());
  QTest::mouseClick(window, Qt::LeftButton, {}, item);
  QTest::mouseDClick(window, Qt::LeftButton, {}, item);
  EXPECT_EQ(BrowserSongIndex, 2);
  EXPECT_EQ(playing(), "s2.wav");
  EXPECT_FALSE(Form37->Timer1->enabled());  // design mode: the song plays once

  list->setCurrentRow(0);  // a selection alone does not change the song
  RealInput::click(Form37->XP_Button4);
  EXPECT_FALSE(player()->playing);  // paused for the maker
  EXPECT_TRUE(Form45->isVisible());
  EXPECT_FALSE(Form37->isEnabled());
  EXPECT_EQ(Form45->Label3->caption(), "s2");
  EXPECT_EQ(Form45->Memo1->lines(), QStringList{"[00:03]词"});
  EXPECT_TRUE(services->messages->errors.isEmpty());
}

}  // namespace viewer_music_test
