// Lyrics files, the lyrics clock, the lyrics bar and the lyrics maker.
#include <sys/stat.h>

#include <QPushButton>
#include <QTextEdit>

#include "album_files/readable_file.h"
#include "media/lyrics_bar_window.h"
#include "media/lyrics_clock.h"
#include "media/lyrics_file.h"
#include "media/lyrics_maker_window.h"
#include "media/viewer_music.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/system_reason.h"
#include "support/album_fixture.h"
#include "support/fifo_rescue.h"
#include "support/file_size_limit.h"
#include "support/name_swap.h"
#include "support/real_input.h"
#include "viewer_fixture.h"

namespace lyrics_test {

// The characters chosen here cover three cases at once: ordinary GBK text, an empty line that must
// survive as a line of its own, and a character GBK cannot hold.
TEST(LyricsFile, WritesGbkWithCrLfAndReadsItBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath("歌.lrc");
  const QStringList lines = {"[00:01]春眠不觉晓", "", "untimed", "[01:02]\U00020000"};  // the last: not in GBK
  LyricsFile::write(path, lines);
  // The raw bytes are checked besides the read-back, because a round trip alone would pass with
  // any encoding the writer and the reader share.
  const QByteArray bytes = fileBytes(path);
  // The expected prefix stops after "[01:02]", so the test does not fix how the character outside
  // GBK is stored. It only must not turn into "?" and must read back. No GBK character has 0x3F as
  // its second byte, so the search for "?" cannot hit half of one.
  EXPECT_TRUE(bytes.startsWith(AlbumFixture::toGbk("[00:01]春眠不觉晓\r\n\r\nuntimed\r\n[01:02]")));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_FALSE(bytes.contains('?'));
  EXPECT_EQ(LyricsFile::read(path), lines);
}

TEST(LyricsFile, ReadsUtf8WithItsMarkAndEveryLineBreak) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.lrc");
  // The mark must not become part of the first line. "\n" and a lone "\r" each end a line, and the
  // last line counts although no break follows it.
  writeBytes(path, QByteArray("\xEF\xBB\xBF") + QString("[00:01]夏\n[00:02]秋\r冬").toUtf8());
  EXPECT_EQ(LyricsFile::read(path), (QStringList{"[00:01]夏", "[00:02]秋", "冬"}));
  EXPECT_THROW(LyricsFile::read(dir.filePath("none.lrc")), Error);
}

// A FIFO in the lyrics' place, also one that exchanges names with them in a
// loop, never holds the read: it gives the lyrics or says the file cannot be
// opened.
TEST(LyricsFile, AFifoInTheirPlaceHoldsNoRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.lrc");
  writeBytes(path, "[00:01]spring\r\n");
  // A plain open of a FIFO for reading waits until something opens it for writing, so a reader
  // that took the name for an ordinary file would hang here instead of failing.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo.lrc")).constData(), 0600), 0);
  const FifoRescue rescue(dir.filePath("fifo.lrc"));
  EXPECT_THROW(LyricsFile::read(dir.filePath("fifo.lrc")), Error);
  int read = 0;
  {
    // The names change places only inside this block. Each of the 4000 reads may meet the lyrics,
    // the FIFO or a moment between them, and must end in the full lyrics or in one of the two
    // messages below.
    const NameSwap swap(path, dir.filePath("fifo.lrc"));
    for (int i = 0; i < 4000; ++i) {
      try {
        EXPECT_EQ(LyricsFile::read(path), QStringList{"[00:01]spring"});
        ++read;
      } catch (const Error& e) {
        // Caught as the FIFO, or between the names: with the reason or none.
        EXPECT_TRUE(e.message() == cannotReadMessage(path, ReadableFile::reason(ENOENT)) ||
                    e.message() == cannotReadMessage(path, ReadableFile::reason(EINVAL)))
            << e.message().toStdString();
      }
    }
  }
  // Without one successful read the loop would prove nothing about the lyrics, as a reader that
  // refused every time would pass it.
  EXPECT_GT(read, 0);
  EXPECT_FALSE(rescue.rescued()) << "a FIFO held a read";
}

TEST(LyricsClock, TextAndTick) {
  EXPECT_EQ(LyricsClock::textOf(0, 0), "[00:00]");
  EXPECT_EQ(LyricsClock::textOf(5, 9), "[05:09]");
  EXPECT_EQ(LyricsClock::textOf(12, 34), "[12:34]");
  EXPECT_EQ(LyricsClock::textOf(100, 0), "[100:00]");
  // The clock is kept in global minutes and seconds, so the test sets both before the tick. 01:59
  // plus one second carries into the minutes and gives 02:00.
  LyricsClockMinutes = 1;
  LyricsClockSeconds = 59;
  LyricsClock::tick();
  EXPECT_EQ(LyricsClock::text(), "[02:00]");
}

class LyricsTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    writeBytes(music.filePath("m.wav"), "RIFF");
  }
  // Brings the maker up on "m.wav" with the given memo lines. The windows must exist before their
  // globals are used. The settings window is disabled here so that a test can see the maker's
  // closing enable it again.
  void makerFor(const QStringList& lines) {
    createWindows();
    Form37->SetMusicFolder(music.path());
    Form37->Show();
    SongFileName = "m.wav";
    Form45->Label3->setCaption("m");
    Form45->Memo1->setLines(lines);
    Form37->setEnabled(false);
    Form45->Show();
    // The maker's and the bar's clocks tick every second, and a few real clicks
    // can take that long on a busy machine. The tests tick them by hand, so
    // their own clocks stay far off.
    Form45->Timer1->setInterval(3600 * 1000);
    Form46->Timer1->setInterval(3600 * 1000);
  }
  // The cast is unchecked: it holds only as long as the maker's player is the fake one.
  FakePlayer* makerPlayer() const { return static_cast<FakePlayer*>(Form45->MediaPlayer1.get()); }
  QTemporaryDir music;
};

TEST_F(LyricsTest, TheBarShowsEachLineAtItsSecondAndAnUntimedLineBlocksTheRest) {
  openViewer(picture("a.bmp", {40, 30}));
  Form37->SetMusicFolder(music.path());
  const QString lyrics = music.filePath("m.lrc");
  // The middle line has no time, so it can never come due and "[00:07]" behind it must never show.
  writeBytes(lyrics, AlbumFixture::toGbk("[00:05]春\r\nx\r\n[00:07]夏\r\n"));
  LyricsPath = lyrics;
  Form46->Button1Click();
  Form46->Show();
  EXPECT_EQ(LyricsLineCount, 3);
  EXPECT_TRUE(Form46->Timer1->enabled());
  // The first tick stands for 00:00, so tick n stands for second n - 1: after five ticks the clock
  // has reached 00:04 and "[00:05]" is not due yet.
  for (int tick = 1; tick <= 5; ++tick) {
    Form46->Timer1Timer();
    EXPECT_FALSE(Form46->Label1->isVisible()) << tick;
  }
  EXPECT_EQ(Form46->Top(), Form38->Top() - 30);  // over the viewer at every tick
  Form46->Timer1Timer();  // six seconds after the load: "[00:05]"
  EXPECT_TRUE(Form46->Label1->isVisible());
  EXPECT_EQ(Form46->Label1->caption(), "春");
  EXPECT_EQ(Form46->Shape1->width(), Form46->Label1->width() + 16);
  EXPECT_EQ(Form46->Width(), Form46->Shape1->width());
  EXPECT_EQ(Form46->Left(), qRound(1024 / 2.0 - Form46->Width() / 2.0));
  EXPECT_EQ(Form46->Top(), Form38->Top() - 30);
  // "[00:07]" would be due at tick 8. Running on to tick 20 shows that it is blocked and not
  // merely late, and the index stays at 1, the untimed line.
  for (int tick = 7; tick <= 20; ++tick) Form46->Timer1Timer();
  EXPECT_EQ(Form46->Label1->caption(), "春");
  EXPECT_EQ(LyricsLineIndex, 1);

  // Closed: clock off, line hidden, above the screen.
  Form46->Close();
  EXPECT_FALSE(Form46->Timer1->enabled());
  EXPECT_FALSE(Form46->Label1->isVisible());
  EXPECT_EQ(Form46->Top(), -88);
}

TEST_F(LyricsTest, TheBarGoesAboveTheScreenWithoutTheViewerOrTheSettingsWindow) {
  createWindows();
  writeBytes(music.filePath("m.lrc"), "[00:00]a\r\n");
  Form37->SetMusicFolder(music.path());
  LyricsPath = music.filePath("m.lrc");
  Form46->Button1Click();
  // Top 40 is neither of the bar's own places, so the -88 below proves that the tick moved it.
  Form46->SetTop(40);
  Form46->Timer1Timer();
  EXPECT_EQ(Form46->Label1->caption(), "a");
  EXPECT_EQ(Form46->Top(), -88);
  Form46->Timer1Timer();  // every line shown: the clock stops
  EXPECT_FALSE(Form46->Timer1->enabled());

  // Over the settings window the first line comes in at top 5.
  Form37->Show();
  Form46->SetTop(-88);
  // The lyrics are loaded again because the clock stopped after their last line.
  Form46->Button1Click();
  Form46->Timer1Timer();
  EXPECT_EQ(Form46->Top(), 5);
}

TEST_F(LyricsTest, TheMakerStampsTheClockAndSavesGbkWithCrLf) {
  makerFor({"一", "二"});
  RealInput::click(Form45->XP_Button1);
  EXPECT_TRUE(makerPlayer()->playing);
  EXPECT_EQ(makerPlayer()->file, music.filePath("m.wav"));
  EXPECT_EQ(Form45->XP_Button2->text(), "停  止");
  EXPECT_TRUE(Form45->XP_Button5->isEnabled());
  EXPECT_TRUE(Form45->Timer1->enabled());
  Form45->Timer1Timer();
  Form45->Timer1Timer();
  EXPECT_EQ(Form45->Label2->caption(), "[00:02]");
  // A stamp puts the clock's text before the current line and moves on to the next, which is why
  // the second click, one tick later, marks the second line with "[00:03]".
  RealInput::click(Form45->XP_Button4);
  EXPECT_EQ(Form45->Memo1->lines(), (QStringList{"[00:02]一", "二"}));
  Form45->Timer1Timer();
  RealInput::click(Form45->XP_Button4);
  EXPECT_EQ(Form45->Memo1->lines(), (QStringList{"[00:02]一", "[00:03]二"}));

  // After the last line: the list-index error, nothing changes.
  RealInput::click(Form45->XP_Button4);
  EXPECT_EQ(services->messages->errors, QStringList{"List index out of bounds (2)"});
  EXPECT_EQ(Form45->Memo1->lines(), (QStringList{"[00:02]一", "[00:03]二"}));
  EXPECT_EQ(MakerLineIndex, 2);

  // The file takes the song's name with another ending: "m.wav" gives "m.lrc" in the music folder.
  RealInput::click(Form45->XP_Button3);
  EXPECT_EQ(fileBytes(music.filePath("m.lrc")), AlbumFixture::toGbk("[00:02]一\r\n[00:03]二\r\n"));

  // Pause and play on.
  RealInput::click(Form45->XP_Button5);
  EXPECT_EQ(Form45->XP_Button5->text(), "播  放");
  EXPECT_FALSE(makerPlayer()->playing);
  EXPECT_FALSE(Form45->Timer1->enabled());
  RealInput::click(Form45->XP_Button5);
  EXPECT_EQ(Form45->XP_Button5->text(), "暂  停");
  EXPECT_TRUE(makerPlayer()->playing);

  // The song's end stops the clock at its next tick.
  makerPlayer()->finish();
  Form45->Timer1Timer();
  EXPECT_FALSE(Form45->Timer1->enabled());
}

TEST_F(LyricsTest, AFailedSaveKeepsTheOldFile) {
  makerFor({"[00:01]新的一行歌词"});
  const QString lyrics = music.filePath("m.lrc");
  writeBytes(lyrics, "old");
  {
    // Four bytes are fewer than the line needs, so the write fails midway with EFBIG. The limit
    // covers only the click, not the checks after it.
    FileSizeLimit full(4);
    RealInput::click(Form45->XP_Button3);
  }
  EXPECT_EQ(services->messages->errors, QStringList{"无法写入文件：" + lyrics + ": " + systemReason(EFBIG)});
  EXPECT_EQ(fileBytes(lyrics), "old");
  // The two files are "m.wav" from SetUp and the old "m.lrc".
  EXPECT_EQ(QDir(music.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
}

TEST_F(LyricsTest, ATestRunsTheMemoInTheBarAndClosingTheMakerEndsIt) {
  makerFor({"[00:00]甲", "[00:01]乙"});
  RealInput::click(Form45->XP_Button2);
  EXPECT_EQ(Form45->XP_Button2->text(), "停  止");
  for (QPushButton* b : {Form45->XP_Button1, Form45->XP_Button3, Form45->XP_Button4, Form45->XP_Button5})
    EXPECT_FALSE(b->isEnabled());
  // "try" is no path: it marks a test run, whose lines come from the memo and not from a file.
  EXPECT_EQ(LyricsPath, "try");
  EXPECT_TRUE(Form46->isVisible());
  EXPECT_TRUE(Form46->Timer1->enabled());
  Form46->Timer1Timer();
  EXPECT_EQ(Form46->Label1->caption(), "甲");
  EXPECT_EQ(Form45->Label2->caption(), "[00:00]");
  Form46->Timer1Timer();
  EXPECT_EQ(Form46->Label1->caption(), "乙");
  EXPECT_EQ(Form45->Label2->caption(), "[00:01]");

  // Closing in the middle of a test run has to undo all of it: the bar and its clock, the player,
  // the captions, the buttons and the disabled settings window.
  Form45->Close();
  EXPECT_FALSE(Form45->isVisible());
  EXPECT_FALSE(Form46->isVisible());
  EXPECT_FALSE(Form46->Timer1->enabled());
  EXPECT_TRUE(Form37->isEnabled());
  EXPECT_FALSE(makerPlayer()->playing);
  EXPECT_EQ(Form45->XP_Button2->text(), "测  试");
  EXPECT_TRUE(Form45->XP_Button1->isEnabled());
  // The pause button stays disabled, as it is of use only while a song plays.
  EXPECT_FALSE(Form45->XP_Button5->isEnabled());
  EXPECT_EQ(Form45->Label2->caption(), "[00:00]");
}

}  // namespace lyrics_test
