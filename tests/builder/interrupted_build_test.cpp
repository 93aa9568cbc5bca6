// Builds that do not end: killed (SIGKILL) in the middle of their copies, or
// stopped by a file-size limit. Each runs as a process of its own (the
// build_child helper). What they leave must never pass for an album, and the
// next build into the same folder removes their partial files and completes.
#include <gtest/gtest.h>

#include "qt_print.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "album_files/ini_file.h"
#include "builder/album_copier.h"
#include "builder/build_marker.h"
#include "builder/build_plan.h"
#include "designer/whole_file_copy.h"
#include "platform/system_reason.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"

namespace interrupted_build_test {

QStringList partials(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, {".tessaly-*.part"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) found << it.next();
  return found;
}

class InterruptedBuild : public ::testing::Test {
 protected:
  AlbumFixture album{"album"};
  QTemporaryDir outDir;
  QString out;
  QString player;

  // A photo, a sound, a link file with a linked document, a text and the cursor.
  void SetUp() override {
    out = outDir.path() + "/Seasons";
    album.writeProject({{"sys", "keep", "false"},
                        {"spicture1", "visible", "true"},
                        {"spicture1", "picture", "\\photos\\big.jpg"},
                        {"picture7", "visible", "true"},
                        {"picture7", "sound", "\\snd\\s7.wav"}});
    album.writeFile("\\photos\\big.jpg", QByteArray(600 * 1024, 'j'));
    album.writeWav("\\snd\\s7.wav");
    album.writeIni("\\DATA\\spicture1.ini", {{"picture", "line", "1"}, {"picture1", "line1", "\\docs\\a.pdf"}});
    album.writeFile("\\docs\\a.pdf", "%PDF");
    album.writeFile("\\DATA\\1c100001.txt", "text");
    album.writeFile("\\hand1.cur", "cursor");
    QFile p(album.parent() + "/player.bin");
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write(QByteArray(300 * 1024, 'p'));
    p.close();
    player = p.fileName();
  }

  // The build as a process of its own; returns what it printed.
  QString runChild(QProcess& child, const QStringList& options) {
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(TESSALY_BUILD_CHILD, QStringList{album.root(), out, player} + options);
    EXPECT_TRUE(child.waitForStarted(30000));
    return {};
  }

  // The next build into the same folder, here: it must complete.
  void buildAgain(bool noPartialsLeft = true) {
    BuildInput in;
    in.albumFolder = album.root();
    in.mediaBase = album.root();
    in.dataList = BuildPlanner::dataList(album.root(), false);
    in.albumName = "Seasons";
    AlbumCopier copier(BuildPlanner::plan(in).actions, album.root(), out, player);
    copier.run();
    ASSERT_EQ(copier.status(), AlbumCopier::Status::Done) << copier.message().toStdString();
    if (noPartialsLeft) {
      EXPECT_TRUE(partials(out).isEmpty()) << partials(out).join(' ').toStdString();
    }
    EXPECT_FALSE(BuildMarker::unfinished(out));
    EXPECT_EQ(IniFile(out + "/sys.dat").ReadString("sys", "keep", ""), "true");
    EXPECT_EQ(QFileInfo(out + "/photos/big.jpg").size(), 600 * 1024);
    EXPECT_TRUE(QFileInfo::exists(out + "/docs/a.pdf"));
    EXPECT_EQ(QFileInfo(out + "/Seasons.exe").size(), 300 * 1024);
  }

  // What a stopped build leaves: marked unfinished, so that its player (or an
  // earlier one) says so and ends instead of playing.
  void expectNoAlbum() {
    EXPECT_TRUE(BuildMarker::unfinished(out));
    FakeServices fakes;
    EXPECT_TRUE(BuildMarker::refuseUnfinished(out));
    EXPECT_EQ(fakes.messages->errors, QStringList{BuildMarker::unfinishedText()});
  }
};

// Killed while copying a photo, the project file or the player: every kill
// leaves an unfinished output with the partial file of the copy in hand.
TEST_F(InterruptedBuild, KilledDuringACopyLeavesNoAlbumAndTheNextBuildCleansUp) {
  struct Case {
    const char* pauseAt;
    bool projectThere;  // the project file's copy came before the kill
  };
  const Case cases[] = {{"photos/big.jpg", false}, {"/sys.dat", false}, {"/Seasons.exe", true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pauseAt);
    out = outDir.path() + QStringLiteral("/Seasons%1").arg(++n);
    QProcess child;
    runChild(child, {"--pause-at", c.pauseAt});
    QByteArray said;
    while (!said.contains('\n') && child.waitForReadyRead(30000)) said += child.readAllStandardOutput();
    ASSERT_TRUE(said.startsWith("paused ")) << said.constData();
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    expectNoAlbum();
    EXPECT_EQ(partials(out).size(), 1);
    EXPECT_EQ(QFileInfo::exists(out + "/sys.dat"), c.projectThere);
    EXPECT_FALSE(QFileInfo::exists(out + "/Seasons.exe"));
    buildAgain();
  }
}

// Under a file-size limit the write past it fails (the process lives on), the
// build reports a short copy and leaves no album and no partial file.
TEST_F(InterruptedBuild, FileSizeLimitFailsTheCopyWithAMessage) {
  QProcess child;
  runChild(child, {"--file-size-limit", QString::number(200 * 1024)});
  ASSERT_TRUE(child.waitForFinished(30000));
  const QString said = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
  ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the child died of signal " << child.exitCode();
  EXPECT_EQ(said, "status Failed " + WholeFileCopy::shortCopyMessage(systemReason(EFBIG)));
  expectNoAlbum();
  EXPECT_TRUE(partials(out).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(out + "/sys.dat"));
  EXPECT_FALSE(QFileInfo::exists(out + "/Seasons.exe"));
  buildAgain();
}

TEST(BuildMarker, OnlyTheCopysOwnPartialNamesAndFoldersInsideTheOutput) {
  for (const char* name : {".tessaly-0123456789abcdef.part", ".tessaly-ffffffffffffffff.part"})
    EXPECT_TRUE(BuildMarker::isPartialName(name)) << name;
  for (const char* name : {"tessaly-0123456789abcdef.part", ".tessaly-0123456789abcdef.part.jpg",
                           ".tessaly-0123456789ABCDEF.part", ".tessaly-123.part", ".tessaly-build-unfinished",
                           "photo.part"})
    EXPECT_FALSE(BuildMarker::isPartialName(name)) << name;
  EXPECT_TRUE(BuildMarker::isPartialName(BuildMarker::newPartialName()));

  QTemporaryDir out;
  ASSERT_TRUE(BuildMarker::write(out.path(), {"", "DATA", "DATA/album", "../elsewhere", "/etc", "a/../../b"}));
  EXPECT_TRUE(BuildMarker::unfinished(out.path()));
  EXPECT_EQ(BuildMarker::foldersOf(out.path()), QStringList({"", "DATA", "DATA/album"}));
  FakeServices fakes;
  ASSERT_TRUE(BuildMarker::remove(out.path()));
  EXPECT_FALSE(BuildMarker::refuseUnfinished(out.path()));
  EXPECT_TRUE(fakes.messages->errors.isEmpty());
}

// An unfinished build whose project file opens for design is opened, after a
// word that its build is unfinished; any other start from it refuses to play.
TEST(BuildMarker, AnUnfinishedBuildOpensForDesignAfterAWord) {
  const struct {
    const char* name;
    const char* project;  // nullptr: none yet; "/": a folder in its place
    bool refused;
  } rows[] = {
      {"design", "[sys]\r\nkeep=false\r\n", false},
      {"design, keep not written", "[form1]\r\nvisible=1\r\n", false},
      {"play", "[sys]\r\nkeep=true\r\n", true},
      {"neither", "[sys]\r\nkeep=yes\r\n", true},
      {"no project file yet", nullptr, true},
      {"a folder for a project file", "/", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir out;
    ASSERT_TRUE(BuildMarker::write(out.path(), {""}));
    if (row.project && QByteArray(row.project) == "/") {
      ASSERT_TRUE(QDir(out.path()).mkdir("sys.dat"));
    } else if (row.project) {
      QFile project(out.filePath("sys.dat"));
      ASSERT_TRUE(project.open(QIODevice::WriteOnly));
      project.write(row.project);
    }
    FakeServices fakes;
    EXPECT_EQ(BuildMarker::refuseUnfinished(out.path()), row.refused);
    EXPECT_EQ(fakes.messages->errors, row.refused ? QStringList{BuildMarker::unfinishedText()} : QStringList());
    EXPECT_EQ(fakes.messages->shown, row.refused ? QStringList() : QStringList{BuildMarker::unfinishedDesignText()});
    EXPECT_TRUE(BuildMarker::unfinished(out.path()));  // the mark stays for the next build
  }
}

// The partial files a killed build left are removed by the next build wherever
// the killed one wrote, even in a folder the new plan has no file for; a name a
// person could have given, and a link, are left alone.
TEST_F(InterruptedBuild, StalePartialFilesGoOnlyByTheirExactNames) {
  QDir().mkpath(out + "/old/deep");
  const QString stale = out + "/old/deep/.tessaly-00000000000000aa.part";
  for (const QString& f : {stale, out + "/old/deep/.tessaly-mine.part", out + "/.tessaly-00000000000000bb.part.jpg"}) {
    QFile file(f);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QTemporaryDir elsewhere;
  QFile victim(elsewhere.path() + "/keep.txt");
  ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
  victim.close();
  ASSERT_TRUE(QFile::link(victim.fileName(), out + "/.tessaly-00000000000000cc.part"));
  ASSERT_TRUE(BuildMarker::write(out, {"", "old/deep"}));
  buildAgain(false);
  EXPECT_FALSE(QFileInfo::exists(stale));
  EXPECT_TRUE(QFileInfo::exists(out + "/old/deep/.tessaly-mine.part"));
  EXPECT_TRUE(QFileInfo::exists(out + "/.tessaly-00000000000000bb.part.jpg"));
  EXPECT_TRUE(QFileInfo(out + "/.tessaly-00000000000000cc.part").isSymLink());
  EXPECT_TRUE(victim.exists());
}

}  // namespace interrupted_build_test
