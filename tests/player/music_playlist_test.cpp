#include "living_parts_fixture.h"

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
