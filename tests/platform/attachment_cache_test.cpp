// The folder attachments are unpacked into: each run keeps its copies in a
// folder of its own, and a later start removes those of runs that have ended,
// and nothing else.
#include "platform/attachment_cache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace attachment_cache_test {

class AttachmentCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("XDG_CACHE_HOME", cache.path().toUtf8()); }
  void TearDown() override { qunsetenv("XDG_CACHE_HOME"); }
  static void writeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("copy");
  }
  QTemporaryDir cache;
};

TEST_F(AttachmentCacheTest, LeftoversOfEndedRunsGoAndNothingElse) {
  const QString root = AttachmentCache::root();
  ASSERT_TRUE(root.startsWith(cache.path() + "/"));
  QTemporaryDir outside;
  writeFile(outside.filePath("keep.txt"));
  // Runs that ended: their folders and all in them go; a link goes as itself.
  writeFile(root + "/tessaly-run-AbC123/Xy12Zw/setup.exe");
  writeFile(root + "/tessaly-run-AbC123/Qq34Rr/deeper/notes.txt");
  writeFile(root + "/tessaly-run-zz9ZZ9/x");
  ASSERT_TRUE(QFile::link(outside.path(), root + "/tessaly-run-zz9ZZ9/outside"));
  ASSERT_TRUE(QFile::link(outside.filePath("keep.txt"), root + "/tessaly-run-zz9ZZ9/keep.txt"));
  // The folder of one opening that versions before the run folders made
  // straight in the cache, and never removed.
  writeFile(root + "/k3Jq9Z/setup.exe");
  // A run still going (it holds its folder's lock), and this run's own folder.
  writeFile(root + "/tessaly-run-Live99/Ab12Cd/film.mp4");
  const int live = ::open(QFile::encodeName(root + "/tessaly-run-Live99").constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  const auto own = AttachmentCache::newFolder();
  own->setAutoRemove(false);
  writeFile(own->filePath("own.doc"));
  // Names of other shapes, and a file of a run folder's name.
  const QStringList others = {"/notes/a.txt", "/Ab.123/a", "/tessaly-run-AbC12/a", "/tessaly-run-AbC1234/a", "/run-AbC123/a",
                              "/tessaly-run-Ab.123/a"};
  for (const QString& other : others) writeFile(root + other);
  writeFile(root + "/tessaly-run-File12");

  QStringList removed = AttachmentCache::removeLeftovers();
  removed.sort();
  EXPECT_EQ(removed, QStringList({root + "/k3Jq9Z", root + "/tessaly-run-AbC123", root + "/tessaly-run-zz9ZZ9"}));
  EXPECT_FALSE(QFileInfo::exists(root + "/k3Jq9Z"));
  EXPECT_FALSE(QFileInfo::exists(root + "/tessaly-run-AbC123"));
  EXPECT_FALSE(QFileInfo::exists(root + "/tessaly-run-zz9ZZ9"));
  EXPECT_TRUE(QFileInfo::exists(outside.filePath("keep.txt")));
  EXPECT_TRUE(QFileInfo::exists(root + "/tessaly-run-Live99/Ab12Cd/film.mp4"));
  EXPECT_TRUE(QFileInfo::exists(own->filePath("own.doc")));
  for (const QString& other : others) EXPECT_TRUE(QFileInfo::exists(root + other)) << other.toStdString();
  EXPECT_TRUE(QFileInfo(root + "/tessaly-run-File12").isFile());

  // Once that run has ended, its folder goes too.
  ::close(live);
  EXPECT_EQ(AttachmentCache::removeLeftovers(), QStringList{root + "/tessaly-run-Live99"});
  EXPECT_TRUE(QFileInfo::exists(own->filePath("own.doc")));
}

}  // namespace attachment_cache_test
