// Every file an album makes the program read is opened through AlbumFile: a
// regular file, and one the album names only where it really lies inside the
// album; the file checked is the file opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/album_file.h"
#include "platform/album_path.h"
#include "support/album_and_outside_folders.h"
#include "support/fifo_rescue.h"

namespace album_file_test {

class AlbumFileTest : public AlbumAndOutsideFolders {
 protected:
  // What open() reads: the file's bytes, or "none".
  static QByteArray outcome(const QString& path, AlbumFile::Place place) {
    const std::unique_ptr<QFile> file = AlbumFile::open(path, place);
    return file ? file->readAll() : QByteArray("none");
  }
};

TEST_F(AlbumFileTest, OpensRegularFilesOnlyWhereTheyMayLie) {
  write(album("data/a.jpg"), "inside");
  write(dir.filePath("outside/secret.jpg"), "secret");
  ASSERT_TRUE(QFile::link(dir.filePath("outside/secret.jpg"), album("data/out.jpg")));
  ASSERT_TRUE(QFile::link(album("data/a.jpg"), album("data/in.jpg")));
  ASSERT_TRUE(QFile::link(dir.filePath("outside"), album("data/elsewhere")));
  ASSERT_TRUE(QFile::link("/dev/zero", album("data/zero.jpg")));
  ASSERT_EQ(mkfifo(QFile::encodeName(album("data/fifo.jpg")).constData(), 0600), 0);
  const FifoRescue rescue(album("data/fifo.jpg"));

  using P = AlbumFile::Place;
  const struct {
    QString path;
    P place;
    QByteArray read;
  } cases[] = {
      {album("data/a.jpg"), P::Album, "inside"},
      {album("data/in.jpg"), P::Album, "inside"},  // a link that stays inside
      {album("data/out.jpg"), P::Album, "none"},
      {album("data/out.jpg"), P::Chosen, "secret"},  // the person's own choice
      {album("data/elsewhere/secret.jpg"), P::Album, "none"},
      {album("data/../../outside/secret.jpg"), P::Album, "none"},
      {dir.filePath("outside/secret.jpg"), P::Album, "none"},
      {album("data/zero.jpg"), P::Chosen, "none"},  // no regular file, anywhere
      {album("data/fifo.jpg"), P::Album, "none"},
      {album("data/fifo.jpg"), P::Chosen, "none"},
      {album("data"), P::Album, "none"},
      {album("data/missing.jpg"), P::Album, "none"},
      {QString(), P::Chosen, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(outcome(c.path, c.place), c.read);
  }
  EXPECT_FALSE(rescue.rescued()) << "a FIFO held the open";

  // Without an album folder (a tool, a test) every place is the person's.
  AlbumPath::setAlbumFolder(QString());
  EXPECT_EQ(outcome(album("data/out.jpg"), P::Album), "secret");
}

// A reader that takes only names (the media framework) reads the file that
// was opened and checked, whatever the name leads to afterwards.
TEST_F(AlbumFileTest, TheNameOfAnOpenedFileLeadsToThatFileAlone) {
  write(album("data/song.wav"), "checked");
  write(dir.filePath("outside/secret.wav"), "secret");
  const std::unique_ptr<QFile> opened = AlbumFile::open(album("data/song.wav"));
  ASSERT_TRUE(opened);
  ASSERT_TRUE(QFile::remove(album("data/song.wav")));
  ASSERT_TRUE(QFile::link(dir.filePath("outside/secret.wav"), album("data/song.wav")));
  QFile byName(AlbumFile::nameOfOpened(*opened));
  ASSERT_TRUE(byName.open(QIODevice::ReadOnly));
  EXPECT_EQ(byName.readAll(), "checked");
}

}  // namespace album_file_test
