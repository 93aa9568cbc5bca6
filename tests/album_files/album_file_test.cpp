// Every file an album makes the program read is opened through AlbumFile: a
// regular file, and one the album names only beneath the album folder; what
// is read is read from the file opened. Each case runs both ways a file is
// opened beneath the album folder: by the kernel and by the walk that stands
// in where the kernel refuses.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "album_files/album_file.h"
#include "album_files/album_path.h"
#include "album_files/album_text.h"
#include "album_files/beneath_folder.h"
#include "album_files/event_deadline.h"
#include "album_files/gbk_file.h"
#include "album_files/ini_file.h"
#include "album_files/picture_files.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/pictures.h"
#include "support/album_and_outside_folders.h"
#include "support/fifo_rescue.h"
#include "support/name_swap.h"

namespace album_file_test {

using Way = BeneathFolder::Way;

class AlbumFileTest : public AlbumAndOutsideFoldersBothWays {
 protected:
  // Whether a link that stays inside the album is followed: by the kernel,
  // not by the walk.
  bool followsLinksInside() const { return BeneathFolder::way() == Way::Kernel; }
  // What open() reads: the file's bytes, or "none".
  static QByteArray outcome(const QString& path, AlbumFile::Place place) {
    const std::unique_ptr<QFile> file = AlbumFile::open(path, place);
    return file ? file->readAll() : QByteArray("none");
  }
};

TEST_P(AlbumFileTest, OpensRegularFilesOnlyWhereTheyMayLie) {
  write(album("data/a.jpg"), "inside");
  write(dir.filePath("outside/secret.jpg"), "secret");
  ASSERT_TRUE(QFile::link(dir.filePath("outside/secret.jpg"), album("data/out.jpg")));
  ASSERT_TRUE(QFile::link("a.jpg", album("data/in.jpg")));
  ASSERT_TRUE(QFile::link("../data/a.jpg", album("data/up.jpg")));
  ASSERT_TRUE(QFile::link(album("data/a.jpg"), album("data/absolute.jpg")));
  ASSERT_TRUE(QFile::link("../../outside/secret.jpg", album("data/climbs.jpg")));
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
      {album("data/./pic/../a.jpg"), P::Album, "inside"},  // read as the clean name
      {album("data/in.jpg"), P::Album, followsLinksInside() ? "inside" : "none"},  // a link that stays inside
      {album("data/up.jpg"), P::Album, followsLinksInside() ? "inside" : "none"},
      {album("data/absolute.jpg"), P::Album, "none"},  // absolute: it names a place, not a step inside
      {album("data/climbs.jpg"), P::Album, "none"},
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
TEST_P(AlbumFileTest, TheNameOfAnOpenedFileLeadsToThatFileAlone) {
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

// The readers of album files, each giving what it read of a file holding a
// profile line ("[sys] keep=<word>"), or "none".
struct Reader {
  const char* name;
  std::function<QByteArray(const QString& path)> read;
};
const Reader kReaders[] = {
    {"the opened file",
     [](const QString& path) {
       const std::unique_ptr<QFile> file = AlbumFile::open(path);
       return file ? file->readAll() : QByteArray("none");
     }},
    {"a picture's bytes",
     [](const QString& path) {
       try {
         return readPictureFile(path);
       } catch (const Error&) {
         return QByteArray("none");
       }
     }},
    {"a text",
     [](const QString& path) {
       const std::optional<QString> text = AlbumText::read(path);
       return text ? text->toUtf8() : QByteArray("none");
     }},
    {"a text converted",
     [](const QString& path) {
       QString text;
       return Gbk::readFile(path, text) ? text.toUtf8() : QByteArray("none");
     }},
    {"a profile file", [](const QString& path) { return IniFile(path).ReadString("sys", "keep", "none").toUtf8(); }},
};

// The album's own folder and a link to a folder outside, their names
// exchanged in a loop while the album's files are read many times: what is
// read comes from inside the album or is missing, never from outside.
TEST_P(AlbumFileTest, AFolderSwappedForALinkLetsNoOutsideByteIn) {
  ASSERT_TRUE(QDir().mkpath(album("data/album")) && QDir().mkpath(dir.filePath("outside/pics")));
  for (const char* name : {"1.jpg", "2.jpg"}) {
    write(album("data/album/") + name, "[sys]\r\nkeep=inside\r\n");
    write(dir.filePath("outside/pics/") + name, "[sys]\r\nkeep=OUTSIDE\r\n");
  }
  ASSERT_TRUE(QFile::link(dir.filePath("outside/pics"), album("data/swapped")));
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    int inside = 0, outside = 0;
    {
      const NameSwap swap(album("data/album"), album("data/swapped"));
      for (int i = 0; i < 4000; ++i) {
        EventDeadline::reset();  // each read is an event of its own, as a click's is
        const QByteArray read = reader.read(album(i % 2 ? "data/album/1.jpg" : "data/album/2.jpg"));
        if (read.contains("OUTSIDE")) ++outside;
        else if (read.contains("inside")) ++inside;
      }
      EXPECT_GT(swap.swaps(), 100);
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);
  }
}

// A FIFO and a file of the album exchange their names in a loop while each
// reader reads the file: every read returns, with the file's bytes or none.
TEST_P(AlbumFileTest, AFifoSwappedForAFileHoldsNoRead) {
  write(album("data/f.jpg"), "[sys]\r\nkeep=inside\r\n");
  ASSERT_EQ(mkfifo(QFile::encodeName(album("data/fifo")).constData(), 0600), 0);
  for (const Reader& reader : kReaders) {
    SCOPED_TRACE(reader.name);
    int inside = 0, other = 0;
    {
      const NameSwap swap(album("data/f.jpg"), album("data/fifo"));
      FifoRescue rescue(album("data/f.jpg"));
      for (int i = 0; i < 4000; ++i) {
        EventDeadline::reset();  // each read is an event of its own, as a click's is
        const QByteArray read = reader.read(album("data/f.jpg"));
        rescue.progress();
        if (read.contains("inside")) ++inside;
        else if (read != "none") ++other;
      }
      EXPECT_FALSE(rescue.rescued()) << "a FIFO held a read";
    }
    EXPECT_EQ(other, 0);
    EXPECT_GT(inside, 0);
  }
}

// A file outside the album that the album names (by its path, by "..", by a
// link to it or to its folder) is never opened, not even to be refused: no
// reader and no look whether it is there opens it (inotify sees every open).
TEST_P(AlbumFileTest, NothingOutsideTheAlbumIsOpened) {
  write(dir.filePath("outside/secret.jpg"), "[sys]\r\nkeep=OUTSIDE\r\n");
  ASSERT_TRUE(QFile::link(dir.filePath("outside/secret.jpg"), album("data/out.jpg")));
  ASSERT_TRUE(QFile::link("../../outside/secret.jpg", album("data/climbs.jpg")));
  ASSERT_TRUE(QFile::link(dir.filePath("outside"), album("data/elsewhere")));
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(dir.filePath("outside")).constData(), IN_OPEN | IN_ACCESS),
            0);
  for (const QString& path : {album("data/out.jpg"), album("data/climbs.jpg"), album("data/elsewhere/secret.jpg"),
                              album("data/../../outside/secret.jpg"), dir.filePath("outside/secret.jpg")}) {
    SCOPED_TRACE(path.toStdString());
    for (const Reader& reader : kReaders) EXPECT_EQ(reader.read(path), "none") << reader.name;
    EXPECT_FALSE(AlbumPath::liesInside(path));
  }
  for (const char* stored : {"\\data\\out.jpg", "\\data\\climbs.jpg", "\\data\\elsewhere\\secret.jpg",
                             "\\..\\outside\\secret.jpg"})
    EXPECT_FALSE(AlbumPath::fileExists(album(), stored)) << stored;
  char events[4096];
  EXPECT_LT(::read(watch, events, sizeof events), 1) << "a file outside the album was opened";
  ::close(watch);
}

INSTANTIATE_TEST_SUITE_P(Ways, AlbumFileTest, ::testing::Values(Way::Kernel, Way::Walk),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           return std::string(info.param == Way::Kernel ? "Kernel" : "Walk");
                         });

}  // namespace album_file_test
