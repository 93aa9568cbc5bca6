#include "living_parts_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "support/waits.h"

namespace music_playlist_test {

class MusicList : public LivingPartsTest {
 protected:
  // how songs song0..; `missing` are not written; the music switch on.
  void startSongs(int how, bool cyc, std::initializer_list<int> missing = {}) {
    IniRows rows{{"sys", "keep", "true"},        {"song", "how", QString::number(how)},
                 {"song", "cyc", cyc ? "1" : "0"}, {"song", "play", "yes"},
                 {"music", "caption", "关闭音乐"},   {"music", "caption2", "启动音乐"}};
    for (int k = 0; k < how; ++k) {
      const QString stored = "\\data\\music\\s" + QString::number(k) + ".wav";
      rows.push_back({"song", "song" + QString::number(k), stored});
      if (std::find(missing.begin(), missing.end(), k) == missing.end()) album_.writeWav(stored);
    }
    startAlbum(rows);
    Form15->SpeedButton37->setCaption("关闭音乐");
    player_ = dynamic_cast<FakePlayer*>(form_->MediaPlayer2.get());
    ASSERT_NE(player_, nullptr);
    // As the activation starts the list: song0.
    player_->setFileName(album_.path("\\data\\music\\s0.wav"));
    player_->open();
    player_->play();
    fakes_.media->log.clear();
  }
  // The song ends; the poll's next tick runs.
  void songEnds() {
    player_->finish();
    ASSERT_TRUE(form_->Timer3->enabled());
    form_->Timer3Timer();
  }
  QStringList songs() const {
    QStringList out;
    for (const QString& f : played()) out << QFileInfo(f).baseName();
    return out;
  }
  FakePlayer* player_ = nullptr;
};

TEST_F(MusicList, SongsPlayInTurnAndTheListRepeats) {
  startSongs(3, true);
  for (int i = 0; i < 4; ++i) songEnds();
  EXPECT_EQ(songs(), (QStringList{"s1", "s2", "s0", "s1"}));
  EXPECT_FALSE(form_->Timer3->enabled());  // off until the next notice
}

TEST_F(MusicList, WithoutRepeatTheListEndsInSilence) {
  startSongs(3, false);
  for (int i = 0; i < 4; ++i) songEnds();
  EXPECT_EQ(songs(), (QStringList{"s1", "s2"}));
}

TEST_F(MusicList, SwitchOffAndOnDuringSong1StartsSong2) {
  startSongs(3, true);
  songEnds();  // song1 plays
  // The switch goes off: caption2 and a stop; its notice finds the switch off.
  Form15->SpeedButton37->setCaption("启动音乐");
  player_->stop();
  form_->MediaPlayer2Notify();
  form_->Timer3Timer();
  EXPECT_FALSE(form_->Timer3->enabled());
  // On again: the poll moves on to the next song.
  Form15->SpeedButton37->setCaption("关闭音乐");
  form_->MediaPlayer2Notify();
  form_->Timer3Timer();
  EXPECT_EQ(songs(), (QStringList{"s1", "s2"}));
}

TEST_F(MusicList, WhilePlayingThePollWaits) {
  startSongs(3, true);
  form_->MediaPlayer2Notify();
  form_->Timer3Timer();  // s0 still playing
  EXPECT_TRUE(form_->Timer3->enabled());
  EXPECT_TRUE(songs().isEmpty());
}

TEST_F(MusicList, MissingSongStopsTheListUntilTheSwitchIsPressed) {
  startSongs(4, true, {2});
  songEnds();  // s1
  songEnds();  // s2 missing: nothing, poll off
  EXPECT_FALSE(form_->Timer3->enabled());
  form_->MediaPlayer2Notify();  // the switch pressed while nothing plays
  form_->Timer3Timer();
  EXPECT_EQ(songs(), (QStringList{"s1", "s3"}));
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(MusicList, UnplayableSongIsReportedOnceAndTheListGoesOn) {
  startSongs(3, true);
  songEnds();                      // s1 starts, then cannot be played
  player_->fail("damaged file");  // reported, the poll comes on again
  EXPECT_TRUE(form_->Timer3->enabled());
  form_->Timer3Timer();  // s2
  songEnds();            // s0
  songEnds();            // s1 again, fails again: no second box
  player_->fail("damaged file");
  form_->Timer3Timer();
  EXPECT_EQ(songs(), (QStringList{"s1", "s2", "s0", "s1", "s2"}));
  EXPECT_EQ(fakes_.messages->errors, QStringList{"damaged file"});
}

// With the desktop's own message boxes: a song the player cannot play, said
// by its notice while the album plays, opens no box that waits for a person;
// the music goes on by itself (the poll's own ticks) with the next song while
// the word stays on the screen. (That the box takes no keys is seen on an X
// server: DesktopMessagesOnX11 in tests/platform/services_test.cpp.)
TEST_F(MusicList, AFailedSongStopsNothing) {
  startSongs(3, true);
  Services::setMessages(nullptr);  // the real boxes
  fakes_.messages = nullptr;
  form_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
  // The window's activation starts the list anew once it is painted: s0.
  ASSERT_TRUE(QTest::qWaitFor([&] { return songs() == QStringList{"s0"}; }, kWaitMs));
  fakes_.media->log.clear();
  // A box that waits for a person runs its own loop: noted and closed there,
  // so that the test ends either way.
  bool waitedForAPerson = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      waitedForAPerson = true;
      modal->close();
    }
  });
  watch.start(20);
  const auto boxSaying = [](const QString& words) -> QMessageBox* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == words) return box;
    return nullptr;
  };

  player_->finish();  // s0 ends: the poll starts s1 at its next tick
  ASSERT_TRUE(QTest::qWaitFor([&] { return songs() == QStringList{"s1"}; }, kWaitMs));
  const QString words = MediaPlayer::cannotPlayMessage(album_.path("\\data\\music\\s1.wav"));
  player_->fail(words);
  EXPECT_TRUE(QTest::qWaitFor([&] { return songs() == QStringList({"s1", "s2"}); }, kWaitMs)) << "the music stopped";
  QMessageBox* box = boxSaying(words);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(waitedForAPerson);
  box->close();
}

TEST_F(MusicList, ListOfOnlyUnplayableSongsStopsPolling) {
  startSongs(2, true);
  player_->finish();
  form_->Timer3Timer();  // s1
  player_->fail("no decoder");
  form_->Timer3Timer();  // s0
  player_->fail("no decoder");
  EXPECT_FALSE(form_->Timer3->enabled());
  EXPECT_EQ(songs(), (QStringList{"s1", "s0"}));
  EXPECT_EQ(fakes_.messages->errors.size(), 2);  // one per song
}

// A song the album names outside the album ("..", a link out) is a missing
// song: never opened, and the list goes on as after any missing song.
TEST_F(MusicList, SongsOutsideTheAlbumAreMissing) {
  AlbumFixture outside;
  outside.writeWav("\\s1.wav");
  outside.writeWav("\\s2.wav");
  startSongs(3, true, {1, 2});
  ProjectIni->WriteString("song", "song1", "\\..\\" + QFileInfo(outside.root()).fileName() + "\\s1.wav");
  ASSERT_TRUE(QFile::link(outside.path("\\s2.wav"), album_.path("\\data\\music\\s2.wav")));
  songEnds();  // s1: missing, the poll goes off
  EXPECT_FALSE(form_->Timer3->enabled());
  form_->MediaPlayer2Notify();
  form_->Timer3Timer();  // s2: missing too
  form_->MediaPlayer2Notify();
  form_->Timer3Timer();  // s0
  EXPECT_EQ(songs(), QStringList{"s0"});
  EXPECT_FALSE(fakes_.media->log.join('\n').contains(outside.root())) << fakes_.media->log.join('\n').toStdString();
  EXPECT_FALSE(fakes_.media->log.join('\n').contains("s2.wav"));
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

}  // namespace music_playlist_test
