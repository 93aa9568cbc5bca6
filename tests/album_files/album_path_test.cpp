#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/time.h>
#include <unistd.h>

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "album_files/folder_watch.h"
#include "platform/error.h"
#include "support/album_and_outside_folders.h"
#include "support/album_fixture.h"

namespace album_path_test {

class AlbumPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    album.writeFile("\\data\\pic\\1.jpg", "jpg");
    album.writeFile("\\Data", "a file beside the folder data");
    album.writeFile("\\data\\music\\Song.MP3", "mp3");
    QDir().mkpath(album.path("\\data\\pic\\2.jpg"));  // a folder named like a picture
    album.writeFile("\\data\\b.TXT", "two names that differ in case only");
    album.writeFile("\\data\\B.txt", "the first in name order");
    album.writeFile(QString::fromUtf8("\\data\\\u00c4rger \u76f8\u518c.TXT"), "a name beyond ASCII");
    QFile::link(at("data/pic"), at("data/Linked"));  // a link to a folder is a folder
  }
  QString at(const QString& rel) const { return album.root() + "/" + rel; }
  AlbumFixture album;
};

TEST_F(AlbumPathTest, StoredPathsFindTheirFilesWithoutRegardToCase) {
  const QString root = album.root();
  struct Row {
    QString stored;
    QString resolved;
    bool file;
  };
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
      {"\\data\\b.txt", at("data/B.txt"), true},
      {QString::fromUtf8("\\DATA\\\u00e4RGER \u76f8\u518c.txt"), at(QString::fromUtf8("data/\u00c4rger \u76f8\u518c.TXT")), true},
      {"\\data\\LINKED\\1.jpg", at("data/Linked/1.jpg"), true},
      {"", root, false},
      {"\\.\\/.", root, false},
      // A stored path never climbs above the root of the file system.
      {QString("\\..").repeated(20) + "\\etc", "/etc", false},
      {QString("\\..").repeated(20) + QString(root).replace('/', '\\') + "\\DATA\\PIC\\1.JPG", at("data/pic/1.jpg"), true},
      {"..\\" + QFileInfo(root).fileName() + "\\data\\pic\\1.jpg", at("data/pic/1.jpg"), true},
  };
  // The same answers with each path looked at once (as the loader does),
  // asked twice there.
  for (const bool scoped : {false, true}) {
    std::optional<AlbumPath::LookupScope> scope;
    if (scoped) scope.emplace();
    for (int pass = 0; pass < (scoped ? 2 : 1); ++pass)
      for (const Row& r : rows) {
        SCOPED_TRACE(r.stored.toStdString() + (scoped ? " in a lookup scope" : ""));
        EXPECT_EQ(AlbumPath::resolve(root, r.stored), r.resolved);
        EXPECT_EQ(AlbumPath::fileExists(root, r.stored), r.file);
      }
  }
}

// A lookup scope answers from its first look at a path; a nested event loop
// of its thread (a message box during the run) and the time after it look
// at the files as they are.
TEST_F(AlbumPathTest, ALookupScopeLooksOnceButNotInANestedEventLoop) {
  const QString root = album.root();
  std::optional<AlbumPath::LookupScope> scope(std::in_place);
  EXPECT_FALSE(AlbumPath::fileExists(root, "\\data\\pic\\late.jpg"));
  EXPECT_FALSE(AlbumPath::fileExists(root, "\\DATA\\PIC\\LATE.JPG"));
  album.writeFile("\\data\\pic\\late.jpg", "written during the run");
  EXPECT_FALSE(AlbumPath::fileExists(root, "\\data\\pic\\late.jpg"));
  bool inLoop = false;
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    inLoop = AlbumPath::fileExists(root, "\\data\\pic\\late.jpg");
    loop.quit();
  });
  loop.exec();
  EXPECT_TRUE(inLoop);
  EXPECT_FALSE(AlbumPath::fileExists(root, "\\data\\pic\\late.jpg"));
  scope.reset();
  EXPECT_TRUE(AlbumPath::fileExists(root, "\\data\\pic\\late.jpg"));
  EXPECT_EQ(AlbumPath::resolve(root, "\\DATA\\PIC\\LATE.JPG"), at("data/pic/late.jpg"));
}

// A CD album (no base folder): stored paths are used as written, from the root
// of the file system that holds the album; what is not there comes from the
// album folder. Here the "file system" is a folder standing for the disc.
TEST(AlbumPathCd, StoredPathsComeFromTheDiscRootThenFromTheAlbum) {
  AlbumFixture disc;
  disc.writeFile("\\DATA\\pic\\root.jpg", "on the disc root");
  disc.writeFile("\\album\\data\\pic\\root.jpg", "in the album");
  disc.writeFile("\\album\\data\\pic\\only.jpg", "in the album only");
  disc.writeFile("\\album\\sys.dat", "[sys]");
  disc.writeFile("\\album\\data\\pic\\found.jpg", "reached from the disc root, inside the album");
  const QString album = disc.root() + "/album";
  AlbumPath::setAlbumFolder(album, disc.root());
  struct Row {
    QString stored;
    QString resolved;
    bool file;
  };
  const Row rows[] = {
      {"\\album\\data\\PIC\\FOUND.jpg", album + "/data/pic/found.jpg", true},
      {"E:\\album\\data\\pic\\found.jpg", album + "/data/pic/found.jpg", true},  // a drive names the disc
      {"\\data\\pic\\only.jpg", album + "/data/pic/only.jpg", true},
      {"\\DATA\\none.jpg", album + "/data/none.jpg", false},
      {album + "\\sys.dat", album + "/sys.dat", true},  // a full path into the album stays
      {QString(album).replace('/', '\\') + "\\SYS.DAT", album + "/sys.dat", true},
      // A file on the disc outside the album folder is passed over for the
      // album's own copy, as the builder copies that one.
      {"\\data\\PIC\\ROOT.jpg", album + "/data/pic/root.jpg", true},
      {"E:\\data\\pic\\root.jpg", album + "/data/pic/root.jpg", true},
      {"\\etc\\passwd", album + "/etc/passwd", false},  // never from "/"
      {"", album, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stored.toStdString());
    EXPECT_EQ(AlbumPath::resolve("", r.stored), r.resolved);
    EXPECT_EQ(AlbumPath::fileExists("", r.stored), r.file);
  }
  AlbumPath::setAlbumFolder(QString());
}

// The case-folded index of a folder follows the folder: names added, removed
// or renamed after a lookup are seen by the next one.
TEST_F(AlbumPathTest, LookupsWithoutRegardToCaseSeeEveryChangeOfTheFolder) {
  const QString root = album.root();
  // The folder was last changed long ago: its index is kept after this lookup.
  const QByteArray folder = QFile::encodeName(at("data/pic"));
  struct timeval old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
  ASSERT_EQ(utimes(folder.constData(), old), 0);
  EXPECT_FALSE(AlbumPath::fileExists(root, "\\DATA\\PIC\\NEW.JPG"));
  album.writeFile("\\data\\pic\\New.jpg", "new");
  EXPECT_EQ(AlbumPath::resolve(root, "\\DATA\\PIC\\NEW.JPG"), at("data/pic/New.jpg"));
  QFile::rename(at("data/pic/New.jpg"), at("data/pic/Renamed.jpg"));
  EXPECT_FALSE(AlbumPath::fileExists(root, "\\data\\pic\\NEW.JPG"));
  EXPECT_EQ(AlbumPath::resolve(root, "\\data\\pic\\renamed.JPG"), at("data/pic/Renamed.jpg"));
  QFile::remove(at("data/pic/Renamed.jpg"));
  EXPECT_FALSE(AlbumPath::fileExists(root, "\\data\\pic\\renamed.JPG"));
  // A second spelling that sorts first takes over only when the first goes.
  album.writeFile("\\data\\pic\\b.JPG", "upper");
  album.writeFile("\\data\\pic\\B.jpg", "lower");
  EXPECT_EQ(AlbumPath::resolve(root, "\\data\\pic\\b.jpg"), at("data/pic/B.jpg"));
  QFile::remove(at("data/pic/B.jpg"));
  EXPECT_EQ(AlbumPath::resolve(root, "\\data\\pic\\b.jpg"), at("data/pic/b.JPG"));
}

// An album file is written only where it really lies inside the album: a
// name inside whose real place is outside (a linked project file or folder)
// is refused, and so is any name outside, however the album named it. A file
// the user chose may lie anywhere but must not lead out through the album.
TEST_F(AlbumPathTest, WritesThatLeadOutOfTheAlbumAreRefused) {
  QTemporaryDir outside;
  QFile::link(outside.path() + "/target.dat", at("linked.dat"));             // to a file yet to be made
  QFile::link(outside.path(), at("data/elsewhere"));                          // a folder
  QFile::link(at("data/pic/1.jpg"), at("data/inside.jpg"));                  // inside: fine
  AlbumPath::setAlbumFolder(album.root());
  const QString climbing = at("data/../../") + QFileInfo(outside.path()).fileName() + "/victim4.ini";
  for (const QString& file : {at("linked.dat"), at("data/elsewhere/a.txt"), at("data/elsewhere")})
    for (auto check : {AlbumPath::checkWriteInside, AlbumPath::checkChosenWrite})
      EXPECT_THROW(check(file), Error) << file.toStdString();
  for (const QString& file : {outside.path() + "/free.txt", climbing, QString("/../../etc/passwd"),
                              QString("relative.txt"), album.root()}) {
    EXPECT_THROW(AlbumPath::checkWriteInside(file), Error) << file.toStdString();
    if (file != album.root()) {
      EXPECT_NO_THROW(AlbumPath::checkChosenWrite(file)) << file.toStdString();
    }
  }
  for (const QString& file : {at("sys.dat"), at("data/new.ini"), at("data/inside.jpg"), at("nofolder/x.ini")})
    for (auto check : {AlbumPath::checkWriteInside, AlbumPath::checkChosenWrite})
      EXPECT_NO_THROW(check(file)) << file.toStdString();
  try {
    AlbumPath::checkWriteInside(at("linked.dat"));
  } catch (const Error& e) {
    EXPECT_TRUE(e.message().startsWith("Unable to write to " + at("linked.dat")));
    EXPECT_TRUE(e.message().contains(outside.path()));
  }
  AlbumPath::setAlbumFolder(QString());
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
  EXPECT_EQ(AlbumPath::toStored(link, at("data/pic/1.jpg")), "\\data\\pic\\1.jpg");
  QFile::remove(link);
}

// A file the album names really lies inside the album, or it is missing: a
// stored path that climbs out with "..", with or without a drive, and a link
// that leads out name no file, as the builder leaves them out of a built
// album. A relative link that stays inside names its file where the kernel
// opens files beneath the album folder (the walk that stands in elsewhere
// follows no link); an absolute one names a place, and is missing. So does a
// CD album's path.
TEST(AlbumPathInside, FilesOutsideTheAlbumAreMissing) {
  AlbumFixture album("album");
  album.writeFile("\\data\\pic\\1.jpg", "inside");
  QDir(album.parent()).mkpath("outside");
  const QString secret = album.parent() + "/outside/secret.jpg";
  QFile out(secret);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write("secret") == 6);
  out.close();
  ASSERT_TRUE(QFile::link(secret, album.path("\\data\\out.jpg")));
  ASSERT_TRUE(QFile::link("pic/1.jpg", album.path("\\data\\in.jpg")));
  ASSERT_TRUE(QFile::link(album.path("\\data\\pic\\1.jpg"), album.path("\\data\\absolute.jpg")));
  ASSERT_TRUE(QFile::link(album.parent() + "/outside", album.path("\\data\\elsewhere")));
  AlbumPath::setAlbumFolder(album.root(), album.parent());
  const struct {
    const char* stored;
    bool file;
  } rows[] = {
      {"\\data\\pic\\1.jpg", true},
      {"\\data\\in.jpg", BeneathFolder::way() == BeneathFolder::Way::Kernel},
      {"\\data\\absolute.jpg", false},
      {"\\..\\outside\\secret.jpg", false},
      {"C:\\..\\..\\outside\\secret.jpg", false},
      {"\\data\\..\\..\\outside\\secret.jpg", false},
      {"\\data\\out.jpg", false},
      {"\\data\\elsewhere\\secret.jpg", false},
  };
  for (const bool scoped : {false, true}) {
    std::optional<AlbumPath::LookupScope> scope;
    if (scoped) scope.emplace();
    for (const auto& r : rows)
      for (const QString& base : {album.root(), QString()}) {  // a hard-disk album, a CD album
        SCOPED_TRACE(std::string(r.stored) + (base.isEmpty() ? " (CD)" : "") + (scoped ? " in a lookup scope" : ""));
        EXPECT_EQ(AlbumPath::fileExists(base, r.stored), r.file);
        EXPECT_EQ(AlbumPath::existingFile(base, r.stored).isEmpty(), !r.file);
      }
  }
  AlbumPath::setAlbumFolder(QString());
}

TEST_F(AlbumPathTest, AStoredPathClimbingOutOfTheAlbumIsOutside) {
  const QString root = album.root();
  const QString name = QDir(root).dirName();
  EXPECT_TRUE(AlbumPath::staysInside(root, "\\data\\pic\\1.jpg"));
  EXPECT_TRUE(AlbumPath::staysInside(root, "\\data\\..\\sys.dat"));
  EXPECT_TRUE(AlbumPath::staysInside(root, "\\..\\" + name + "\\sys.dat"));
  EXPECT_FALSE(AlbumPath::staysInside(root, "\\data\\..\\..\\sys.dat"));
  EXPECT_FALSE(AlbumPath::staysInside(root, "..\\other\\sys.dat"));
  EXPECT_FALSE(AlbumPath::staysInside(root, "\\..\\" + name + "x\\sys.dat"));
  EXPECT_FALSE(AlbumPath::staysInside(root, ""));
}

using Way = BeneathFolder::Way;

// The album folder with the folder "outside" beside it; each case runs both
// ways files are opened beneath the album folder.
class AlbumPathBeneath : public AlbumAndOutsideFoldersBothWays {
 protected:
};

// What is opened or listed outside the album folder (inotify sees every open
// and listing): in the folder "outside", and of the folder that holds the
// album (but for the album folder itself).
class OutsideLooks {
 public:
  explicit OutsideLooks(const QString& parent) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    parent_ = ::inotify_add_watch(fd_, QFile::encodeName(parent).constData(), IN_OPEN | IN_ACCESS);
    outside_ = ::inotify_add_watch(fd_, QFile::encodeName(parent + "/outside").constData(), IN_OPEN | IN_ACCESS);
  }
  ~OutsideLooks() { ::close(fd_); }
  bool watching() const { return fd_ >= 0 && parent_ >= 0 && outside_ >= 0; }
  // What was looked at since the last call: "outside/<name>", "<name>" beside
  // the album, "." for the folder holding it.
  QStringList seen() {
    QStringList names;
    alignas(inotify_event) char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0)
      for (const char* p = buffer; p < buffer + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        p += sizeof(inotify_event) + e->len;
        const QString name = e->len ? QString::fromUtf8(e->name) : QStringLiteral(".");
        if (e->wd == parent_ && name == "album") continue;
        names << (e->wd == outside_ ? "outside/" + name : name);
      }
    return names;
  }

 private:
  int fd_, parent_ = -1, outside_ = -1;
};

// A stored name in another case is looked up beneath the album folder: one
// that leads out (through a link, or climbing out with "..") is missing, and
// no folder outside the album is opened or listed to find it, for a
// hard-disk album and a CD album alike. One that climbs out and back in is
// found without a look outside, and so is a name through a link that stays
// inside where the kernel follows such links.
TEST_P(AlbumPathBeneath, NoFolderOutsideTheAlbumIsListedToFindAName) {
  write(album("data/In.jpg"), "inside");
  ASSERT_TRUE(QDir().mkpath(album("data/pic")));
  write(album("data/pic/1.jpg"), "inside");
  ASSERT_TRUE(QFile::link("pic", album("data/Linked")));
  write(dir.filePath("outside/secret.jpg"), "secret");
  ASSERT_TRUE(QFile::link(dir.filePath("outside"), album("data/elsewhere")));
  OutsideLooks looks(dir.path());
  ASSERT_TRUE(looks.watching());
  const bool followsLinksInside = GetParam() == Way::Kernel && BeneathFolder::way() == Way::Kernel;
  const struct {
    const char* stored;
    QString found;
  } rows[] = {
      {"\\DATA\\in.JPG", album("data/In.jpg")},
      {"\\..\\ALBUM\\data\\IN.jpg", album("data/In.jpg")},
      {"\\data\\LINKED\\1.JPG", followsLinksInside ? album("data/Linked/1.jpg") : QString()},
      {"\\data\\ELSEWHERE\\SECRET.JPG", ""},
      {"\\data\\elsewhere\\Secret.jpg", ""},
      {"\\..\\OUTSIDE\\SECRET.JPG", ""},
      {"\\..\\outside\\Secret.jpg", ""},
      {"\\DATA\\..\\..\\outside\\SECRET.JPG", ""},
  };
  for (const QString& base : {album(), QString()})  // a hard-disk album, a CD album
    for (const auto& r : rows) {
      SCOPED_TRACE(std::string(r.stored) + (base.isEmpty() ? " (CD)" : ""));
      EXPECT_EQ(AlbumPath::existingFile(base, r.stored).toStdString(), r.found.toStdString());
      EXPECT_EQ(looks.seen().join(", ").toStdString(), "");
    }
}

// The names of a folder follow its changes between lookups, also where its
// modification time does not move (a sync client that keeps the folder's
// time): a name added is found, one removed is missing, one renamed is found
// under its new name, a folder made is looked into.
TEST_P(AlbumPathBeneath, LookupsFollowTheFolderWhateverItsTime) {
  ASSERT_TRUE(QDir().mkpath(album("data/pic")));
  write(album("data/pic/1.jpg"), "1");
  const QByteArray folder = QFile::encodeName(album("data/pic"));
  const struct {
    std::function<bool()> change;
    const char* stored;
    QString found;
  } steps[] = {
      {[] { return true; }, "\\DATA\\PIC\\NEW.JPG", ""},
      {[&] { return QFile(album("data/pic/New.jpg")).open(QIODevice::WriteOnly); }, "\\DATA\\PIC\\NEW.JPG",
       album("data/pic/New.jpg")},
      {[&] { return QFile::rename(album("data/pic/New.jpg"), album("data/pic/Renamed.jpg")); }, "\\data\\pic\\new.jpg",
       ""},
      {[] { return true; }, "\\data\\pic\\RENAMED.JPG", album("data/pic/Renamed.jpg")},
      {[&] { return QFile::remove(album("data/pic/Renamed.jpg")); }, "\\data\\pic\\renamed.jpg", ""},
      {[&] { return QDir().mkpath(album("data/pic/Sub")) && QFile(album("data/pic/Sub/x.jpg")).open(QIODevice::WriteOnly); },
       "\\DATA\\PIC\\SUB\\X.JPG", album("data/pic/Sub/x.jpg")},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.stored);
    ASSERT_TRUE(step.change());
    const struct timeval kept[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimes(folder.constData(), kept), 0);
    EXPECT_EQ(AlbumPath::existingFile(album(), step.stored).toStdString(), step.found.toStdString());
  }
}

// A folder whose changes nothing tells (a share changed on its server, here
// every folder taken as blind): a lookup answers from its last listing and
// its names as they are now, and a name made meanwhile in another case is
// found once the folder has been listed again aside, within a few seconds.
TEST_P(AlbumPathBeneath, ABlindFolderIsListedAgainAsideTheLastListingAnsweringMeanwhile) {
  FolderWatch::setAllBlind(true);
  ASSERT_TRUE(QDir().mkpath(album("data/pic")));
  write(album("data/pic/A.jpg"), "a");
  EXPECT_EQ(AlbumPath::existingFile(album(), "\\DATA\\PIC\\a.JPG"), album("data/pic/A.jpg"));
  write(album("data/pic/B.jpg"), "b");
  EXPECT_EQ(AlbumPath::existingFile(album(), "\\data\\pic\\B.jpg"), album("data/pic/B.jpg"));  // its exact name
  EXPECT_TRUE(QTest::qWaitFor([&] { return AlbumPath::existingFile(album(), "\\data\\pic\\b.JPG") == album("data/pic/B.jpg"); },
                              5000));
  ASSERT_TRUE(QFile::remove(album("data/pic/A.jpg")));
  EXPECT_EQ(AlbumPath::existingFile(album(), "\\data\\pic\\a.JPG"), "");  // listed still, gone now
  FolderWatch::setAllBlind(false);
}

// An album folder named from the current folder is the album's all the same:
// a name through a link that leads out is missing, and nothing outside is
// looked at to find it.
TEST_P(AlbumPathBeneath, ARelativeAlbumPathIsLookedUpBeneathTheAlbumFolder) {
  write(album("data/In.jpg"), "inside");
  write(dir.filePath("outside/secret.jpg"), "secret");
  ASSERT_TRUE(QFile::link(dir.filePath("outside"), album("data/elsewhere")));
  const QString current = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  AlbumPath::setAlbumFolder("album");
  OutsideLooks looks(dir.path());
  EXPECT_EQ(AlbumPath::existingFile("album", "\\DATA\\in.JPG"), album("data/In.jpg"));
  EXPECT_EQ(AlbumPath::existingFile("album", "\\data\\ELSEWHERE\\SECRET.JPG"), "");
  EXPECT_EQ(looks.seen().join(", ").toStdString(), "");
  QDir::setCurrent(current);
}

INSTANTIATE_TEST_SUITE_P(Ways, AlbumPathBeneath, ::testing::Values(Way::Kernel, Way::Walk),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           return std::string(info.param == Way::Kernel ? "Kernel" : "Walk");
                         });

}  // namespace album_path_test
