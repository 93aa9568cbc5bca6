// An album whose folder cannot be opened (a path longer than the system
// allows, a folder whose project file could not even be named, a folder that
// is not there) is said once in the program's words, the folder shortened in
// the middle, and the program ends: nothing is written, no start window stays.
// The real entry (exit_child, a process of its own that answers every dialog
// at once and reports the messages it was shown).
#include <gtest/gtest.h>
#include <limits.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "app/album_folder.h"

namespace unopenable_album_folder_test {

// A link to its own folder, named with 60 Chinese characters (180 bytes):
// root/<link>/<link>/... is the root again under a path as long as wanted.
const QString kLoop = QString("相册").repeated(30);

// `root` followed by the looping link until the path is at least `bytes` long.
QString pathOfAtLeast(const QString& root, int bytes) {
  QString path = root;
  while (QFile::encodeName(path).size() < bytes) path += "/" + kLoop;
  return path;
}

struct Outcome {
  int exitCode = -1;
  bool crashed = true;
  QStringList errors, shown;
};

Outcome runProgram(const QString& albumFolder) {
  QTemporaryDir settings;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("TESSALY_ALBUM", albumFolder);
  env.insert("XDG_CONFIG_HOME", settings.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(TESSALY_EXIT_CHILD, {"--report-messages"});
  Outcome run;
  if (!child.waitForFinished(30000)) {
    child.kill();
    child.waitForFinished();
    return run;
  }
  run.crashed = child.exitStatus() != QProcess::NormalExit;
  run.exitCode = child.exitCode();
  for (const QByteArray& entry : child.readAllStandardOutput().split('\0')) {
    const qsizetype tab = entry.indexOf('\t');
    if (tab < 0) continue;
    (entry.first(tab) == "error" ? run.errors : run.shown) << QString::fromUtf8(entry.mid(tab + 1));
  }
  return run;
}

TEST(UnopenableAlbumFolder, IsSaidOnceShortenedAndTheProgramEnds) {
  QTemporaryDir root;
  ASSERT_TRUE(QFile::link(".", root.filePath(kLoop)));
  const QString tooLong = pathOfAtLeast(root.path(), 4302);
  // Short enough to open, too long for "/sys.dat" after it.
  QString nearLimit = pathOfAtLeast(root.path(), PATH_MAX - 1 - 4 - 200);
  nearLimit += "/" + QString(PATH_MAX - 1 - 4 - 1 - QFile::encodeName(nearLimit).size(), 'x');
  ASSERT_TRUE(QFile::link(".", root.filePath(nearLimit.section('/', -1))));
  ASSERT_TRUE(QDir(nearLimit).exists());
  ASSERT_EQ(QFile::encodeName(nearLimit).size(), PATH_MAX - 1 - 4);

  const struct {
    const char* name;
    QString folder;
    QString reason;
  } rows[] = {
      {"path longer than the system allows", tooLong, "文件夹的路径超过了系统允许的长度。"},
      {"project file cannot be named", nearLimit, "文件夹的路径超过了系统允许的长度。"},
      {"folder not there", root.filePath("没有的文件夹"), "文件夹不存在。"},
  };
  const QStringList before = QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const Outcome run = runProgram(row.folder);
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.shown.isEmpty()) << run.shown.join('\n').toStdString();
    ASSERT_EQ(run.errors.size(), 1) << run.errors.join('\n').toStdString();
    const QStringList lines = run.errors.first().split('\n');
    ASSERT_EQ(lines.size(), 3) << run.errors.first().toStdString();
    EXPECT_EQ(lines[0], "无法打开相册所在的文件夹：");
    // Both ends of the folder, a few lines of a message box.
    EXPECT_LE(lines[1].size(), 120);
    EXPECT_TRUE(lines[1].startsWith(root.path().left(20))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(row.folder.right(40))) << lines[1].toStdString();
    EXPECT_EQ(lines[1].contains(QChar(0x2026)), row.folder.size() > 120);
    EXPECT_EQ(lines[2], row.reason);
    // Nothing was made in the folder.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
  }
}

// The middle goes; a character outside the basic plane is never cut in two.
TEST(UnopenableAlbumFolder, ShortenedPathKeepsBothEndsWhole) {
  EXPECT_EQ(AlbumFolder::shortenedPath("/a/b", 10), "/a/b");
  const QString shortened = AlbumFolder::shortenedPath("/" + QString("x").repeated(50) + "/album", 16);
  EXPECT_EQ(shortened.size(), 16);
  EXPECT_TRUE(shortened.startsWith("/xxxx"));
  EXPECT_TRUE(shortened.endsWith("x/album"));
  const QString wide = QString::fromUtf8("\xF0\x9F\x93\xB7").repeated(40);  // a camera, two UTF-16 units each
  const QString cut = AlbumFolder::shortenedPath(wide, 17);
  EXPECT_LE(cut.size(), 17);
  EXPECT_EQ(QString(cut).remove(QChar(0x2026)).toUcs4().size() * 2, cut.size() - 1);
  EXPECT_FALSE(cut.toUtf8().contains("\xEF\xBF\xBD"));  // no half character became a replacement
}

}  // namespace unopenable_album_folder_test
