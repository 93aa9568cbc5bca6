/*
 * Drives the copier with hand-made lists of build actions and compares the output folder with what
 * each list should leave there. Album files are written into a temporary album, the actions go
 * through run() in the test's own thread or start() in the background, and status, failure,
 * message and files are checked afterwards. Two traces recur in the checks: partial files, which
 * must be gone after success, failure and cancelling alike, and the unfinished marker, which goes
 * only when the build is done. A copy watch, shared by the whole process, lets a test count copies
 * or hold one midway.
 */
#include "builder/album_copier.h"

#include <gtest/gtest.h>

#include "qt_print.h"
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QTemporaryDir>
#include <thread>

#include "album_files/ini_file.h"
#include "album_files/readable_file.h"
#include "builder/build_environment.h"
#include "builder/build_marker.h"
#include "designer/whole_file_copy.h"
#include "platform/system_reason.h"
#include "support/album_fixture.h"
#include "support/fifo_rescue.h"
#include "support/file_size_limit.h"
#include "support/name_swap.h"

namespace album_copier_test {

// Takes a relative path with forward slashes and derives the other forms from it: "DATA/b.txt"
// becomes the stored path "\DATA\b.txt", the source under the album root and an equal target. A
// test that needs another target changes it afterwards.
BuildAction copyOf(const AlbumFixture& album, const QString& relative) {
  BuildAction a;
  a.kind = BuildAction::CopyFile;
  a.stored = "\\" + QString(relative).replace('/', '\\');
  a.source = album.root() + "/" + relative;
  a.target = relative;
  return a;
}

// For steps that work on the output rather than copy an album file, so stored and source stay at
// their defaults. The value is the text to write, such as "true" for keep or the program name for
// the autorun file.
BuildAction action(BuildAction::Kind kind, const QString& target, const QString& value = {}) {
  BuildAction a;
  a.kind = kind;
  a.target = target;
  a.value = value;
  return a;
}

// Every partial file of a copy left anywhere under the folder.
QStringList leftovers(const QString& folder) {
  QStringList found;
  // The partial files begin with a dot, so QDir::Hidden is needed; without it the iterator would
  // skip them and the list would be empty whatever was left behind.
  QDirIterator it(folder, {".tessaly-*.part"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) found << it.next();
  return found;
}

class AlbumCopierTest : public ::testing::Test {
 protected:
  // The album and the output are separate temporary folders, so a file found under out was put
  // there by the test or by the copier and cannot be an album file seen twice.
  AlbumFixture album;
  QTemporaryDir outDir;
  QString out;
  QString player;

  void SetUp() override {
    out = outDir.path();
    // The literal is split because E is a hex digit: written in one piece, "\x7fE" would be read
    // as a single escape. The length is 11, one byte for the escape and ten for "ELF player".
    album.writeFile("\\player.bin", QByteArray("\x7f" "ELF player", 11));
    player = album.path("\\player.bin");
  }
  // The watch outlives the test that sets it, and the lambdas set here capture locals by
  // reference. Left in place, the next copy would call into a finished test.
  void TearDown() override { BuildEnvironment::setCopyWatch(nullptr); }

  // The copier is gone when this returns, so failure and message are saved in the fixture first.
  // The current values of out and player are used, which lets a test point either one elsewhere
  // between two runs.
  AlbumCopier::Status runAll(std::vector<BuildAction> actions) {
    AlbumCopier copier(std::move(actions), album.root(), out, player);
    copier.run();
    failure = copier.failure();
    message = copier.message();
    return copier.status();
  }
  AlbumCopier::Failure failure = AlbumCopier::Failure::None;
  QString message;
};

TEST_F(AlbumCopierTest, CopiesTheFolderWithItsPlayerAndSettings) {
  QString deep;
  // Builds d0/d1/ and so on down to d24/, 25 folders that do not exist in the output and must be
  // made on the way to one small file.
  for (int i = 0; i < 25; ++i) deep += QString("d%1/").arg(i);
  album.writeFile("\\sys.dat", "[sys]\r\nkeep=false\r\n");
  album.writeFile("\\" + QString(deep).replace('/', '\\') + "a.jpg", "deep");
  album.writeFile("\\DATA\\b.txt", "text");
  QFile::remove(out + "/Seasons.exe");
  // An older program already stands at the target, so the player has to replace a file and not
  // merely create one.
  QFile old(out + "/Seasons.exe");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("older player");
  old.close();
  QFile autorun(out + "/AUTORUN.INF");
  ASSERT_TRUE(autorun.open(QIODevice::WriteOnly));
  // The open line must be replaced and the label line must survive. The name is in capitals while
  // the action says Autorun.inf, so the existing file has to be found regardless of case.
  autorun.write("[autorun]\r\nlabel=Seasons\r\nopen=old.exe\r\n");
  autorun.close();

  int watched = 0;
  BuildEnvironment::setCopyWatch([&](const QString& target, qint64 copied, const std::atomic<bool>&) {
    // A call with 0 bytes copied marks the start of a file, so this counts how often the copy of
    // b.txt begins, not how many pieces it takes.
    if (copied == 0 && target.endsWith("/DATA/b.txt")) ++watched;
  });
  // No action names this file, yet it is expected in the output: CopyPlayer has to bring it along
  // with the player.
  album.writeFile("\\tessaly_media.so", "media module");  // beside the player
  // WriteKeep follows the copy of sys.dat because it changes the copied file. The album's own file
  // must still say false afterwards.
  const auto status = runAll({copyOf(album, "sys.dat"), action(BuildAction::WriteKeep, "sys.dat", "true"),
                              copyOf(album, deep + "a.jpg"), copyOf(album, "DATA/b.txt"), copyOf(album, "DATA/b.txt"),
                              action(BuildAction::CopyPlayer, "Seasons.exe"),
                              action(BuildAction::WriteAutorun, "Autorun.inf", "Seasons.exe"),
                              action(BuildAction::MakeDataFolder, "cd/data")});
  ASSERT_EQ(status, AlbumCopier::Status::Done) << message.toStdString();
  EXPECT_EQ(IniFile(out + "/sys.dat").ReadString("sys", "keep", ""), "true");
  EXPECT_EQ(IniFile(album.path("\\sys.dat")).ReadString("sys", "keep", ""), "false");
  EXPECT_EQ(fileBytes(out + "/" + deep + "a.jpg"), "deep");
  EXPECT_EQ(fileBytes(out + "/DATA/b.txt"), "text");
  EXPECT_EQ(watched, 1);  // named twice, copied once
  EXPECT_EQ(fileBytes(out + "/Seasons.exe"), fileBytes(player));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(out + "/Seasons.exe").constData(), &st), 0);
  // The mask drops the file type and keeps the permission and special bits, so 0755 means
  // executable for everyone and nothing more.
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_EQ(fileBytes(out + "/tessaly_media.so"), "media module");
  // The autorun file already there keeps its other lines.
  const IniFile inf(out + "/AUTORUN.INF");
  EXPECT_EQ(inf.ReadString("autorun", "open", ""), "Seasons.exe");
  EXPECT_EQ(inf.ReadString("autorun", "icon", ""), "Seasons.exe");
  EXPECT_EQ(inf.ReadString("autorun", "label", ""), "Seasons");
  // Where file names are case-sensitive, a second file under the action's spelling would mean that
  // the existing one was not recognised.
  EXPECT_FALSE(QFileInfo::exists(out + "/Autorun.inf"));
  EXPECT_TRUE(QFileInfo(out + "/cd/data").isDir());
  EXPECT_TRUE(leftovers(out).isEmpty());
  EXPECT_FALSE(BuildMarker::unfinished(out));
}

// Failures that hold when the tests run as root.
struct FailureCase {
  const char* name;
  // Spoils the output folder before the run. The ShortCopy row does nothing here, since its
  // failure comes from the size limit set in the test.
  std::function<void(const QString& out)> prepare;
  const char* badTarget;  // the relative target that fails
  AlbumCopier::Failure failure;
  // Names the part of the path that is in the way, which may be a parent: a file called DATA
  // blocks DATA/big.bin, and the message must point at DATA. The ShortCopy row leaves it empty
  // because its whole message is compared.
  const char* messagePart;  // relative path the message names
};

class CopyFailures : public AlbumCopierTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CopyFailures, StopTheBuildAndLeaveNoPartialFile) {
  const FailureCase& c = GetParam();
  album.writeFile("\\first.jpg", "first");
  // The bad file is 300 KiB so that it runs into the 100 KiB limit of the ShortCopy row, while
  // first.jpg with its five bytes stays well below it.
  album.writeFile("\\DATA\\big.bin", QByteArray(300 * 1024, 'b'));
  album.writeFile("\\last.jpg", "last");
  c.prepare(out);
  BuildAction bad = copyOf(album, "DATA/big.bin");
  bad.target = c.badTarget;
  std::vector<BuildAction> actions{copyOf(album, "first.jpg"), bad, copyOf(album, "last.jpg")};
  AlbumCopier::Status status;
  if (c.failure == AlbumCopier::Failure::ShortCopy) {
    // The limit object is confined to this branch, so it covers the run and not the checks that
    // follow. The write stops with EFBIG, the reason the expected message is built from.
    FileSizeLimit limit(100 * 1024);
    status = runAll(actions);
  } else {
    status = runAll(actions);
  }
  EXPECT_EQ(status, AlbumCopier::Status::Failed);
  EXPECT_EQ(failure, c.failure);
  if (c.failure == AlbumCopier::Failure::ShortCopy)
    EXPECT_EQ(message, WholeFileCopy::shortCopyMessage(systemReason(EFBIG)));
  else
    EXPECT_TRUE(message.contains(out + "/" + c.messagePart)) << message.toStdString();
  EXPECT_EQ(fileBytes(out + "/first.jpg"), "first");  // copied before stays
  EXPECT_FALSE(QFileInfo::exists(out + "/last.jpg"));  // nothing after
  EXPECT_TRUE(leftovers(out).isEmpty());
  EXPECT_TRUE(BuildMarker::unfinished(out));
}

INSTANTIATE_TEST_SUITE_P(
    Copier, CopyFailures,
    ::testing::Values(
        FailureCase{"FileWhereAFolderIsNeeded",
                    [](const QString& out) {
                      // A plain file takes the name DATA, so the folder for big.bin cannot be
                      // made.
                      QFile f(out + "/DATA");
                      f.open(QIODevice::WriteOnly);
                    },
                    "DATA/big.bin", AlbumCopier::Failure::Platform, "DATA"},
        FailureCase{"FolderWhereTheFileGoes", [](const QString& out) { QDir(out).mkpath("DATA/big.bin/x"); },
                    "DATA/big.bin", AlbumCopier::Failure::Platform, "DATA/big.bin"},
        FailureCase{"FolderLeadingOutOfTheOutput",
                    [](const QString& out) { QFile::link(QDir::tempPath(), out + "/DATA"); }, "DATA/big.bin",
                    AlbumCopier::Failure::Platform, "DATA"},
        FailureCase{"ShortCopy", [](const QString&) {}, "DATA/big.bin", AlbumCopier::Failure::ShortCopy, ""}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// An album file the copy cannot read (a link that is absolute or leads out
// of the album, a file gone since the plan, a link loop) is left out as a
// missing one is and named with why: the build goes on and ends with an
// album. The project file, without which the output is no album, and the
// player stop it instead, and the output stays marked unfinished.
TEST_F(AlbumCopierTest, AnUnreadableSourceIsLeftOutAndNamed) {
  QTemporaryDir outside;
  writeBytes(outside.filePath("a.jpg"), "outside");
  const QString source = album.path("\\DATA\\a.jpg");
  const struct {
    const char* name;
    std::function<bool()> prepare;
    int error;
  } rows[] = {
      {"an absolute link to a file inside", [&] { return QFile::link(album.path("\\real.jpg"), source); }, EXDEV},
      {"its folder a link out of the album",
       [&] { return QDir(album.path("\\DATA")).removeRecursively() && QFile::link(outside.path(), album.path("\\DATA")); },
       EXDEV},
      {"gone since the plan", [] { return true; }, ENOENT},
      {"a link to itself", [&] { return QFile::link("a.jpg", source); }, ELOOP},
  };
  album.writeFile("\\sys.dat", "[sys]\r\nkeep=false\r\n");
  album.writeFile("\\first.jpg", "first");
  album.writeFile("\\real.jpg", "real");
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The order matters. After the second row DATA is a link to the outside folder, and remove()
    // takes away just the link; removing recursively first could empty the folder behind it. On a
    // real folder remove() fails and the next line does the work.
    QFile::remove(album.path("\\DATA"));
    QDir(album.path("\\DATA")).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(album.path("\\DATA")));
    ASSERT_TRUE(row.prepare());
    // Each row writes to its own folder, 1 to 4, so a first.jpg or a marker from an earlier row
    // cannot satisfy the checks.
    out = outDir.filePath(QString::number(++n));
    // DATA/a.jpg is listed twice with another file between, yet it must be reported once. The
    // files after it must still arrive, which shows that the build went on.
    AlbumCopier copier({copyOf(album, "first.jpg"), copyOf(album, "DATA/a.jpg"), copyOf(album, "real.jpg"),
                        copyOf(album, "DATA/a.jpg"), copyOf(album, "sys.dat"),
                        action(BuildAction::WriteKeep, "sys.dat", "true"), action(BuildAction::CopyPlayer, "Seasons.exe")},
                       album.root(), out, player);
    copier.run();
    ASSERT_EQ(copier.status(), AlbumCopier::Status::Done) << copier.message().toStdString();
    const std::vector<LeftOut> unread = copier.unread();
    ASSERT_EQ(unread.size(), 1u);
    EXPECT_EQ(unread[0].file, source);
    EXPECT_EQ(unread[0].error, row.error);
    EXPECT_EQ(unread[0].reason, LeftOut::reasonOf(row.error));
    EXPECT_FALSE(QFileInfo::exists(out + "/DATA/a.jpg"));
    EXPECT_EQ(fileBytes(out + "/first.jpg"), "first");
    EXPECT_EQ(fileBytes(out + "/real.jpg"), "real");
    EXPECT_EQ(IniFile(out + "/sys.dat", IniFile::Place::Chosen).ReadString("sys", "keep", ""), "true");
    EXPECT_EQ(fileBytes(out + "/Seasons.exe"), fileBytes(player));
    EXPECT_FALSE(BuildMarker::unfinished(out));
    EXPECT_TRUE(leftovers(out).isEmpty());
  }
  EXPECT_TRUE(ReadableFile::reason(EXDEV).contains("相册文件夹之外")) << ReadableFile::reason(EXDEV).toStdString();

  // The project file refused: the build stops there.
  out = outDir.filePath("project");
  ASSERT_TRUE(QFile::rename(album.path("\\sys.dat"), album.path("\\project.dat")));
  // The link points to a file inside the album but by an absolute path, which is refused with
  // EXDEV just as in the first row above.
  ASSERT_TRUE(QFile::link(album.path("\\project.dat"), album.root() + "/sys.dat"));
  EXPECT_EQ(runAll({copyOf(album, "first.jpg"), copyOf(album, "sys.dat"), action(BuildAction::WriteKeep, "sys.dat", "true")}),
            AlbumCopier::Status::Failed);
  EXPECT_EQ(failure, AlbumCopier::Failure::Platform);
  EXPECT_EQ(message, cannotReadMessage(album.root() + "/sys.dat", ReadableFile::reason(EXDEV)));
  EXPECT_FALSE(QFileInfo::exists(out + "/sys.dat"));
  EXPECT_TRUE(BuildMarker::unfinished(out));

  // The player comes last, after every album file: without it the output
  // stays marked unfinished.
  out = outDir.filePath("player");
  // runAll() reads this member, so the next run looks for a player that does not exist.
  player = album.path("\\no-player");
  // CopyPlayer stands first in the list although the copier does it last; first.jpg in the output
  // proves the reordering.
  EXPECT_EQ(runAll({action(BuildAction::CopyPlayer, "Seasons.exe"), copyOf(album, "first.jpg")}),
            AlbumCopier::Status::Failed);
  // An empty reason gives the fixed beginning of the message, so the check does not depend on the
  // wording of the system's reason.
  EXPECT_TRUE(message.startsWith(cannotReadMessage(player, QString()))) << message.toStdString();
  EXPECT_FALSE(QFileInfo::exists(out + "/Seasons.exe"));
  EXPECT_TRUE(QFileInfo::exists(out + "/first.jpg"));
  EXPECT_TRUE(BuildMarker::unfinished(out));
}

// A FIFO that exchanges names with an album file in a loop never holds the
// build: each copies the file whole, or leaves it out saying that it cannot
// be opened.
TEST_F(AlbumCopierTest, AFifoSwappedForASourceHoldsNoCopy) {
  album.writeFile("\\DATA\\a.jpg", "picture");
  ASSERT_EQ(::mkfifo(QFile::encodeName(album.path("\\DATA\\fifo")).constData(), 0600), 0);
  const FifoRescue rescue(album.path("\\DATA\\a.jpg"));
  int copied = 0;
  {
    // The names are exchanged only within this scope, so the two checks after it run when the
    // swapping has ended.
    const NameSwap swap(album.path("\\DATA\\a.jpg"), album.path("\\DATA\\fifo"));
    for (int i = 0; i < 300; ++i) {
      // Each round must begin without a copy. A picture from an earlier round would break the
      // check for a left-out file and could pass for a fresh one.
      QFile::remove(out + "/DATA/a.jpg");
      AlbumCopier copier({copyOf(album, "DATA/a.jpg")}, album.root(), out, player);
      copier.run();
      ASSERT_EQ(copier.status(), AlbumCopier::Status::Done) << copier.message().toStdString();
      if (copier.unread().empty()) {
        EXPECT_EQ(fileBytes(out + "/DATA/a.jpg"), "picture");
        ++copied;
      } else {
        EXPECT_EQ(copier.unread()[0].file, album.path("\\DATA\\a.jpg"));
        EXPECT_FALSE(QFileInfo::exists(out + "/DATA/a.jpg"));
      }
    }
  }
  // At least one round must have copied the picture, or the loop would have shown nothing but the
  // refusals.
  EXPECT_GT(copied, 0);
  EXPECT_FALSE(rescue.rescued()) << "a FIFO held the copy";
}

TEST_F(AlbumCopierTest, CancelAbandonsTheFileInHand) {
  album.writeFile("\\a.jpg", "a");
  album.writeFile("\\big.bin", QByteArray(20 * 1024 * 1024, 'z'));
  album.writeFile("\\c.jpg", "c");
  QSemaphore reached;
  BuildEnvironment::setCopyWatch([&](const QString& target, qint64 copied, const std::atomic<bool>& cancelled) {
    // The call with 0 bytes is passed over so that the cancel comes when part of big.bin has been
    // copied and there is something to abandon.
    if (!target.endsWith("/big.bin") || copied == 0) return;
    // Tells the test that the copy is in progress, then holds the copying thread until the cancel
    // arrives. The checks in between therefore cannot race with the end of the file.
    reached.release();
    while (!cancelled.load()) std::this_thread::yield();
  });
  AlbumCopier copier({copyOf(album, "a.jpg"), copyOf(album, "big.bin"), copyOf(album, "c.jpg")}, album.root(), out,
                     player);
  copier.start();
  // Waits at most 20 seconds, so a copier that never reaches big.bin fails the test instead of
  // hanging it.
  ASSERT_TRUE(reached.tryAcquire(1, 20000));
  // The index counts from 0: a.jpg is 0 and big.bin is 1.
  EXPECT_EQ(copier.current(), 1);
  EXPECT_FALSE(copier.finished());
  copier.cancel();
  // Status and files are read straight after cancel(), which therefore has to return only when the
  // copying has stopped.
  EXPECT_EQ(copier.status(), AlbumCopier::Status::Cancelled);
  EXPECT_EQ(fileBytes(out + "/a.jpg"), "a");
  EXPECT_FALSE(QFileInfo::exists(out + "/big.bin"));
  EXPECT_FALSE(QFileInfo::exists(out + "/c.jpg"));
  EXPECT_TRUE(leftovers(out).isEmpty());
  EXPECT_TRUE(BuildMarker::unfinished(out));
}

}  // namespace album_copier_test
