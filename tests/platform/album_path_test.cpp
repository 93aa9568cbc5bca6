/*
 * Checks how the paths an album stores, with backslashes and in whatever letter case, are matched
 * to files on disk and turned back again. The fixture lays down a small album before each test,
 * and the tests run AlbumPath's static functions against it. The lookups depend on what the disk
 * holds at that moment, so the names made in the fixture decide which spelling comes back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/album_path.h"
#include "support/album_fixture.h"

namespace {

class AlbumPathTest : public ::testing::Test {
 protected:
  // The file Data and the folder data can stand side by side only where the file system tells case
  // apart.
  void SetUp() override {
    album.writeFile("\\data\\pic\\1.jpg", "jpg");
    album.writeFile("\\Data", "a file beside the folder data");
    album.writeFile("\\data\\music\\Song.MP3", "mp3");
    QDir().mkpath(album.path("\\data\\pic\\2.jpg"));  // a folder named like a picture
  }
  QString at(const QString& rel) const { return album.root() + "/" + rel; }
  AlbumFixture album;
};

TEST_F(AlbumPathTest, StoredPathsFindTheirFilesWithoutRegardToCase) {
  const QString root = album.root();
  struct Row {
    const char* stored;
    QString resolved;
    bool file;
  };
  // A part with more path behind it has to be a folder: in \DATA\none\X.jpg the first part becomes
  // data although a file Data exists. The parts that match nothing keep their own spelling, which
  // gives data/none/X.jpg.
  const Row rows[] = {
      {"\\DATA\\pic\\1.jpg", at("data/pic/1.jpg"), true},
      {"\\data\\PIC\\1.JPG", at("data/pic/1.jpg"), true},
      {"data/pic/1.jpg", at("data/pic/1.jpg"), true},
      {"\\\\data\\.\\pic\\\\1.jpg", at("data/pic/1.jpg"), true},
      {"\\data\\music\\song.mp3", at("data/music/Song.MP3"), true},
      {"\\data\\pic\\2.jpg", at("data/pic/2.jpg"), false},  // a folder is no file
      {"\\DATA\\PIC", at("data/pic"), false},
      {"\\data", at("data"), false},                         // the exact name first
      {"\\DATA", at("Data"), true},                          // then a file before a folder
      {"\\data\\pic\\nope.jpg", at("data/pic/nope.jpg"), false},
      {"\\DATA\\none\\X.jpg", at("data/none/X.jpg"), false},
      {"\\data\\pic\\..\\music\\SONG.mp3", at("data/music/Song.MP3"), true},
      {"", root, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    EXPECT_EQ(AlbumPath::resolve(root, r.stored), r.resolved);
    EXPECT_EQ(AlbumPath::fileExists(root, r.stored), r.file);
  }
}

TEST_F(AlbumPathTest, WithoutABaseTheStoredPathIsUsedAsWritten) {
  // A CD album: the stored path names the file from the root of the file system.
  QString stored = at("DATA/PIC/1.jpg");
  stored.replace('/', '\\');
  EXPECT_EQ(AlbumPath::resolve("", stored), at("data/pic/1.jpg"));
  EXPECT_TRUE(AlbumPath::fileExists("", stored));
  // A drive letter in front is dropped, so the same file is found.
  EXPECT_TRUE(AlbumPath::fileExists("", "D:" + stored));
}

TEST_F(AlbumPathTest, FilesGoBackToTheStoredForm) {
  const QString root = album.root();
  EXPECT_EQ(AlbumPath::toStored(root, at("data/pic/1.jpg")), "\\data\\pic\\1.jpg");
  EXPECT_EQ(AlbumPath::toStored(root + "/", at("data/./music/../pic/1.jpg")), "\\data\\pic\\1.jpg");
  EXPECT_EQ(AlbumPath::toStored(root, root), "");
  EXPECT_EQ(AlbumPath::toStored(root, root + "x/1.jpg"), "");  // a sibling folder sharing the prefix
  EXPECT_EQ(AlbumPath::toStored(root, "/usr/share/1.jpg"), "");
  // The album reached through a link.
  const QString link = root + "-link";
  ASSERT_TRUE(QFile::link(root, link));
  // The file is named through the real folder and the album through the link, so the prefix fits
  // only once links are resolved.
  EXPECT_EQ(AlbumPath::toStored(link, at("data/pic/1.jpg")), "\\data\\pic\\1.jpg");
  QFile::remove(link);
}

TEST_F(AlbumPathTest, AStoredPathClimbingOutOfTheAlbumIsOutside) {
  const QString root = album.root();
  const QString name = QDir(root).dirName();
  EXPECT_TRUE(AlbumPath::staysInside(root, "\\data\\pic\\1.jpg"));
  EXPECT_TRUE(AlbumPath::staysInside(root, "\\data\\..\\sys.dat"));
  // Climbing out and coming back by the album's own folder name counts as inside; the same name
  // with an x added is a sibling.
  EXPECT_TRUE(AlbumPath::staysInside(root, "\\..\\" + name + "\\sys.dat"));
  // One folder down and two up ends above the root.
  EXPECT_FALSE(AlbumPath::staysInside(root, "\\data\\..\\..\\sys.dat"));
  EXPECT_FALSE(AlbumPath::staysInside(root, "..\\other\\sys.dat"));
  EXPECT_FALSE(AlbumPath::staysInside(root, "\\..\\" + name + "x\\sys.dat"));
  EXPECT_FALSE(AlbumPath::staysInside(root, ""));
}

}  // namespace
