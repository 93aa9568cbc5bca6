// Whole saves through a hidden temporary file of this program's own naming.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/atomic_file.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// While a save runs its bytes sit in ".<name>.tessaly-XXXXXX" beside the
// target; the commit puts them in place whole, with the old file's
// permissions, where a link points; nothing else is left.
TEST(AtomicFile, SavesThroughItsOwnHiddenNameAndReplacesTheTargetWhole) {
  QTemporaryDir dir;
  const QString target = dir.filePath("sys.dat");
  ASSERT_TRUE(AtomicFile::save(target, "old"));
  ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
  AtomicFile file(target);
  ASSERT_TRUE(file.open());
  ASSERT_TRUE(file.write("new"));
  const QStringList during = entries(dir.path());
  ASSERT_EQ(during.size(), 2);
  EXPECT_TRUE(AtomicFile::isTemporaryName(during[0])) << during[0].toStdString();
  EXPECT_TRUE(during[0].startsWith(".sys.dat.tessaly-")) << during[0].toStdString();
  EXPECT_EQ(readAll(target), "old");
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(readAll(target), "new");
  EXPECT_EQ(entries(dir.path()), QStringList{"sys.dat"});
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Through a link: the file it points to is saved, the link stays.
  ASSERT_TRUE(QFile::link(target, dir.filePath("link.dat")));
  ASSERT_TRUE(AtomicFile::save(dir.filePath("link.dat"), "linked"));
  EXPECT_TRUE(QFileInfo(dir.filePath("link.dat")).isSymLink());
  EXPECT_EQ(readAll(target), "linked");

  // A save given up leaves the target and the folder as they were.
  {
    AtomicFile dropped(target);
    ASSERT_TRUE(dropped.open());
    ASSERT_TRUE(dropped.write("dropped"));
  }
  EXPECT_EQ(readAll(target), "linked");
  EXPECT_EQ(entries(dir.path()), (QStringList{"link.dat", "sys.dat"}));
}

// What cannot be saved fails before anything changes and leaves nothing.
TEST(AtomicFile, RefusedSavesLeaveEverythingAsItWas) {
  QTemporaryDir dir;
  ASSERT_TRUE(AtomicFile::save(dir.filePath("locked.dat"), "kept"));
  ASSERT_TRUE(QFile::setPermissions(dir.filePath("locked.dat"), QFileDevice::ReadOwner));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dat"));
  for (const QString& name : {QString("locked.dat"), QString("folder.dat"), QString("none/x.dat")}) {
    SCOPED_TRACE(name.toStdString());
    QString why;
    if (name == "locked.dat" && ::geteuid() == 0) continue;  // the administrator writes anything
    EXPECT_FALSE(AtomicFile::save(dir.filePath(name), "new", &why));
    EXPECT_FALSE(why.isEmpty());
  }
  EXPECT_EQ(readAll(dir.filePath("locked.dat")), "kept");
  EXPECT_EQ(entries(dir.path()), (QStringList{"folder.dat", "locked.dat"}));
}

TEST(AtomicFile, OnlyItsOwnNamesAreTemporaryNames) {
  for (const char* name : {".sys.dat.tessaly-AbCdEf", ".SBUTTON1.INI.tessaly-000000", ".x.tessaly-aaaaaa"})
    EXPECT_TRUE(AtomicFile::isTemporaryName(name)) << name;
  for (const char* name : {"sys.dat.tessaly-AbCdEf", ".sys.dat.tessaly-AbCdE", ".sys.dat.tessaly-AbCdEfG",
                           ".sys.dat.tessaly-Ab.dEf", ".tessaly-AbCdEf", "sys.dat.AbCdEf", "bak.dat.orig01",
                           ".sys.dat.AbCdEf", ".tessaly-0123456789abcdef.part"})
    EXPECT_FALSE(AtomicFile::isTemporaryName(name)) << name;
}

}  // namespace
