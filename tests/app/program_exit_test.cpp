// The program ends cleanly however it ends, even while work started on other
// threads is still under way: the entry (exit_child, a process of its own with
// every dialog answered at once) is watched end a few times at once on each
// way out, each time with a fresh settings folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <vector>

#include "album_files/attachment_cache.h"
#include "album_files/ini_file.h"
#include "builder/build_marker.h"
#include "support/album_fixture.h"
#include "support/attachment_fixture.h"

namespace program_exit_test {

struct WayOut {
  const char* name;
  bool marked;           // the album holds the unfinished-build marker
  QStringList arguments;  // the child's; "photo" stands for the album's photo
  int exitCode;
  int runs;  // at once
};
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class ProgramExit : public ::testing::TestWithParam<WayOut> {};

TEST_P(ProgramExit, EndsWithoutACrashWhileWorkIsUnderWay) {
  const WayOut& way = GetParam();
  AlbumFixture album{"album"};
  // A play-mode album whose start window shows a photo: the start decodes it
  // on a pool thread from its first moments.
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "visible", "1"},
                      {"form1", "align", "alnone"},
                      {"form1", "width", "640"},
                      {"form1", "height", "480"},
                      {"form1", "picline", "\\photo.jpg"}});
  album.writePicture("\\photo.jpg", {3000, 2000}, Qt::darkCyan);
  if (way.marked) album.writeFile("\\" + BuildMarker::fileName(), "");
  QStringList arguments;
  for (const QString& a : way.arguments) arguments << (a == "photo" ? album.path("\\photo.jpg") : a);

  std::vector<std::unique_ptr<QTemporaryDir>> settings;
  std::vector<std::unique_ptr<QProcess>> runs;
  for (int n = 0; n < way.runs; ++n) {
    settings.push_back(std::make_unique<QTemporaryDir>());
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("TESSALY_ALBUM", album.root());
    env.insert("XDG_CONFIG_HOME", settings.back()->path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    auto child = std::make_unique<QProcess>();
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::ForwardedChannels);
    child->start(TESSALY_EXIT_CHILD, arguments);
    runs.push_back(std::move(child));
  }
  for (auto& child : runs) {
    ASSERT_TRUE(child->waitForFinished(60000)) << way.name;
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << way.name << ": signal " << child->exitCode();
    if (child->exitStatus() == QProcess::NormalExit) {
      EXPECT_EQ(child->exitCode(), way.exitCode) << way.name;
    }
  }
}

const WayOut kWaysOut[] = {
    // The picture readers still loading when the refusal is dismissed: that
    // crashed most runs.
    {"RefusedUnfinishedBuild", true, {}, 1, 6},
    {"StartWindowClosedAtOnce", false, {"--close-at-once"}, 0, 2},
    {"ViewerClosedAtOnce", false, {"--close-at-once", "photo"}, 0, 2},
};
INSTANTIATE_TEST_SUITE_P(WaysOut, ProgramExit, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut>& info) { return std::string(info.param.name); });

// The program ends while an attachment is being unpacked behind its progress
// window (a document of 1 GiB, a hole): the copy stops, nothing of it stays
// in the cache, and the program ends cleanly.
TEST(ProgramExitWhileUnpacking, TheCopyStopsAndNothingStays) {
  AlbumFixture album{"album"};
  album.writeProject({{"sys", "keep", "true"},
                      {"form1", "timer1", "0"},
                      {"soft", "visible", "true"},
                      {"soft", "width", "80"},
                      {"soft", "height", "30"}});
  QTemporaryDir settings, cache;
  if (AttachmentCache::room() < (1LL << 30) + (64 << 20)) GTEST_SKIP() << "no room for the copy";
  ASSERT_TRUE(AttachmentFixture::writeSparseObject(album.path("\\soft.dat"), "notes.txt", 1LL << 30));
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("TESSALY_ALBUM", album.root());
  env.insert("XDG_CONFIG_HOME", settings.path());
  env.insert("XDG_CACHE_HOME", cache.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(TESSALY_EXIT_CHILD, {"--close-while-unpacking"});
  ASSERT_TRUE(child.waitForFinished(60000));
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "signal " << child.exitCode();
  EXPECT_EQ(child.exitCode(), 0);
  const AttachmentFixture::FilesOnDisk left = AttachmentFixture::filesUnder(cache.path());
  EXPECT_EQ(AttachmentFixture::names(left.files), "");
  // The run went as far as the copy: its run folder is there.
  EXPECT_FALSE(QDir(cache.path()).entryList(QDir::AllDirs | QDir::NoDotAndDotDot).isEmpty());
}

// The program ends when its last window closes whatever picture reads a
// disk holds up for ever (a hard-mounted share that went away): the start
// window closes while the reads of its own picture and of the main window's
// are held, and the process ends all the same, having saved what it had to
// (a test run's end writes the project file).
TEST(ProgramExitWhileReadsStall, EndsHavingSavedWhatItMust) {
  AlbumFixture album{"album"};
  IniRows rows = {{"sys", "keep", "true"},      {"sys", "newtryrun", "true"},  {"form1", "visible", "1"},
                  {"form1", "align", "alnone"}, {"form1", "width", "320"},     {"form1", "height", "240"},
                  {"form1", "picline", "\\start.jpg"}};
  QStringList held = {"start.jpg"};
  for (int n = 1; n <= 8; ++n) {
    const QString section = QStringLiteral("picture%1").arg(n), file = QStringLiteral("p%1.jpg").arg(n);
    rows.push_back({section, "visible", "true"});
    rows.push_back({section, "picture", "\\" + file});
    album.writePicture("\\" + file, {64, 48}, Qt::darkCyan);
    held << file;
  }
  album.writeProject(rows);
  album.writePicture("\\start.jpg", {320, 240}, Qt::darkCyan);
  QTemporaryDir settings;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("TESSALY_ALBUM", album.root());
  env.insert("XDG_CONFIG_HOME", settings.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  // Three held reads at once: as many as the picture pool holds on one core
  // (a read that stalls gives its core up, and a few threads are kept for
  // such reads), so the window closes on a machine of any size.
  child.start(TESSALY_EXIT_CHILD, {"--hold-reads", held.join(','), "--close-when-held", "3"});
  ASSERT_TRUE(child.waitForFinished(60000)) << "the process waits for the held reads";
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "signal " << child.exitCode();
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_EQ(IniFile(album.path("\\sys.dat")).ReadString("sys", "keep", ""), "false") << "the test run's end saved";
}

// The end waits for the person's work, and only for it: the project file's
// save at the end (a test run's end writes it) held up far longer than the
// end's bound is finished before the process ends; held up for ever, the
// person stops waiting, is told which file's changes were not saved, and the
// process ends.
TEST(ProgramExitWhileSavesStall, FinishesThemOrSaysWhatWasNotSaved) {
  for (const bool forEver : {false, true}) {
    SCOPED_TRACE(forEver ? "held for ever" : "held 3 s");
    AlbumFixture album{"album"};
    album.writeProject({{"sys", "keep", "true"}, {"sys", "newtryrun", "true"}});
    QTemporaryDir settings;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("TESSALY_ALBUM", album.root());
    env.insert("XDG_CONFIG_HOME", settings.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(env);
    QStringList args = {"--close-at-once", "--report-messages", "--hold-saves", "sys.dat"};
    if (forEver) args << "--stop-waiting";
    else args << "--hold-ms" << "3000";
    child.start(TESSALY_EXIT_CHILD, args);
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "signal " << child.exitCode();
    const QByteArray said = child.readAllStandardOutput();
    const QString keep = IniFile(album.path("\\sys.dat")).ReadString("sys", "keep", "");
    if (forEver) {
      EXPECT_EQ(keep, "true");
      EXPECT_TRUE(QString::fromUtf8(said).contains("shown\t下列文件的修改没有保存")) << said.toStdString();
      EXPECT_TRUE(QString::fromUtf8(said).contains(QDir::toNativeSeparators(album.path("\\sys.dat")))) << said.toStdString();
    } else {
      EXPECT_EQ(keep, "false") << "the end cut the save off";
      EXPECT_EQ(child.exitCode(), 0);
    }
  }
}

}  // namespace program_exit_test
