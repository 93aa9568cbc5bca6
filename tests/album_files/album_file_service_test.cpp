#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "album_files/album_path.h"
#include "platform/desktop_services.h"
#include "platform/lazy_media_player.h"
#include "platform/services.h"
#include "support/album_fixture.h"

namespace album_file_service_test {

// Long enough for a slow CI machine, short enough that a hang fails the test.
constexpr int kMediaWait = 20000;

// A player opens a song the album names only inside the album: a link out of
// it is a missing file, for which the media framework is not even started.
// The person's own music opens anywhere, and plays from the file opened.
TEST(MediaPlayer, ASongLinkedOutOfTheAlbumDoesNotOpen) {
  AlbumFixture album("album");
  album.writeWav("\\data\\in.wav", 100);
  QDir(album.parent()).mkpath("outside");
  ASSERT_TRUE(QFile::copy(album.path("\\data\\in.wav"), album.parent() + "/outside/song.wav"));
  ASSERT_TRUE(QFile::link(album.parent() + "/outside/song.wav", album.path("\\data\\out.wav")));
  AlbumPath::setAlbumFolder(album.root());
  auto player = Desktop::makeMedia()->createPlayer();
  player->setFileName(album.path("\\data\\out.wav"));
  EXPECT_FALSE(player->open());
  auto* lazy = dynamic_cast<LazyMediaPlayer*>(player.get());
  ASSERT_NE(lazy, nullptr);
  EXPECT_FALSE(lazy->hasPlayer());

  player->setPlace(FilePlace::Chosen);
  QSignalSpy done(player.get(), &MediaPlayer::finished);
  ASSERT_TRUE(player->open());
  player->play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, kMediaWait));
  player->close();
  AlbumPath::setAlbumFolder(QString());
}

}  // namespace album_file_service_test
