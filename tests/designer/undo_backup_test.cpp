#include "designer/undo_backup.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "designer/whole_file_copy.h"
#include "platform/error.h"
#include "platform/system_reason.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/fifo_rescue.h"
#include "support/file_size_limit.h"
#include "support/name_swap.h"
#include "support/stalled_disk.h"

namespace undo_backup_test {

class UndoBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    undo.setEnabled(false);
    redo.setEnabled(true);
    UndoBackup::bind({[this] { return album.root(); }, &undo, &redo, &source, &target});
  }
  void TearDown() override { UndoBackup::bind({}); }
  QStringList folderEntries() const { return QDir(album.root()).entryList(QDir::Files | QDir::Hidden); }

  AlbumFixture album;
  FakeServices fakes;
  QAction undo{"撤消上次操作"};
  QAction redo{"恢复上次操作"};
  QLineEdit source;
  QLineEdit target;
};

TEST_F(UndoBackupTest, CopiesTheProjectFileAndOffersUndo) {
  album.writeProject({{"sys", "keep", "false"}, {"memo", "top", "5"}});
  UndoBackup::take();
  EXPECT_EQ(album.read("\\bak.dat"), album.read("\\sys.dat"));
  EXPECT_TRUE(undo.isEnabled());
  EXPECT_FALSE(redo.isEnabled());
  EXPECT_EQ(source.text(), album.root() + "/sys.dat");
  EXPECT_EQ(target.text(), album.root() + "/bak.dat");
  EXPECT_TRUE(fakes.messages->shown.isEmpty());

  // A second backup replaces the snapshot; no temporary file stays behind.
  album.writeProject({{"sys", "keep", "false"}, {"memo", "top", "9"}});
  UndoBackup::take();
  EXPECT_EQ(album.read("\\bak.dat"), album.read("\\sys.dat"));
  EXPECT_EQ(folderEntries(), (QStringList{"bak.dat", "sys.dat"}));
}

TEST_F(UndoBackupTest, ProjectFileSpelledInCapitalsIsBackedUp) {
  // An album from a system that ignores letter case.
  album.writeFile("\\SYS.DAT", "[sys]\r\nkeep=false\r\n");
  UndoBackup::take();
  EXPECT_EQ(source.text(), album.root() + "/SYS.DAT");
  EXPECT_EQ(album.read("\\bak.dat"), album.read("\\SYS.DAT"));
  EXPECT_TRUE(undo.isEnabled());

  // An existing snapshot keeps its spelling too.
  QFile::rename(album.path("\\bak.dat"), album.root() + "/Bak.Dat");
  album.writeFile("\\SYS.DAT", "[sys]\r\nkeep=true\r\n");
  UndoBackup::take();
  EXPECT_EQ(target.text(), album.root() + "/Bak.Dat");
  EXPECT_EQ(folderEntries(), (QStringList{"Bak.Dat", "SYS.DAT"}));
  EXPECT_EQ(album.read("\\Bak.Dat"), "[sys]\r\nkeep=true\r\n");
}

TEST_F(UndoBackupTest, EmptyProjectFileGivesAnEmptySnapshot) {
  album.writeFile("\\sys.dat", {});
  album.writeFile("\\bak.dat", "old");
  UndoBackup::take();
  EXPECT_TRUE(QFile::exists(album.path("\\bak.dat")));
  EXPECT_TRUE(album.read("\\bak.dat").isEmpty());
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
}

TEST_F(UndoBackupTest, UnwritableSnapshotOrMissingProjectStopsTheCommand) {
  album.writeProject({{"sys", "keep", "false"}});
  album.writeFile("\\bak.dat", "before");
  QFile::setPermissions(album.path("\\bak.dat"), QFile::ReadOwner);
  EXPECT_THROW(UndoBackup::take(), Error);
  EXPECT_EQ(album.read("\\bak.dat"), "before");
  EXPECT_FALSE(undo.isEnabled());
  EXPECT_TRUE(redo.isEnabled());  // nothing was written, redo still holds

  QFile::remove(album.path("\\sys.dat"));
  QFile::setPermissions(album.path("\\bak.dat"), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_THROW(UndoBackup::take(), Error);
  EXPECT_EQ(album.read("\\bak.dat"), "before");

  UndoBackup::bind({});
  EXPECT_THROW(UndoBackup::take(), Error);
}

// A full disk refuses the snapshot part-way: the command stops with the
// short copy's message and its reason (its own save would fail the same way,
// a second message), the previous snapshot and the undo items as they were.
TEST_F(UndoBackupTest, ASnapshotTheDiskRefusesStopsTheCommandWithOneMessage) {
  album.writeFile("\\sys.dat", QByteArray(300 * 1024, 'x'));
  album.writeFile("\\bak.dat", "previous snapshot");
  undo.setEnabled(true);
  redo.setEnabled(true);
  QString message;
  {
    FileSizeLimit limit(100 * 1024);
    try {
      UndoBackup::take();
    } catch (const Error& e) {
      message = e.message();
    }
  }
  EXPECT_EQ(message, WholeFileCopy::shortCopyMessage(systemReason(EFBIG)));
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
  EXPECT_EQ(album.read("\\bak.dat"), "previous snapshot");
  EXPECT_TRUE(undo.isEnabled());
  EXPECT_TRUE(redo.isEnabled());
  EXPECT_EQ(folderEntries(), (QStringList{"bak.dat", "sys.dat"}));
}

// The snapshot is the project file as the program holds it: an earlier
// command's writes whose save a slow disk holds up are in it, and the writer
// saves it before the project file's next save.
TEST_F(UndoBackupTest, TheSnapshotIsTheProjectFileAsHeldItsLastSaveHeldUp) {
  album.writeProject({{"sys", "keep", "false"}});
  AlbumPath::setAlbumFolder(album.root());
  IniFile project(album.path("\\sys.dat"));
  ASSERT_EQ(project.ReadString("sys", "keep", ""), "false");
  {
    StalledDisk disk({"sys.dat"}, StalledDisk::Syncs);
    ASSERT_TRUE(guard([&] { project.WriteString("memo", "top", "5"); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return disk.holding() == 1; }, 5000));
    ASSERT_TRUE(guard([&] {
      UndoBackup::take();
      project.WriteString("memo", "top", "6");
    }));
    disk.stop();
  }
  EXPECT_EQ(album.read("\\bak.dat"), "[sys]\r\nkeep=false\r\n[memo]\r\ntop=5\r\n");
  EXPECT_EQ(album.read("\\sys.dat"), "[sys]\r\nkeep=false\r\n[memo]\r\ntop=6\r\n");
  EXPECT_TRUE(undo.isEnabled());
  EXPECT_FALSE(redo.isEnabled());
  EXPECT_TRUE(fakes.messages->shown.isEmpty() && fakes.messages->errors.isEmpty());
  AlbumPath::setAlbumFolder(QString());
}

// A FIFO that exchanges names with the project file in a loop never holds
// the backup: each one copies the project file whole, or stops the command
// because the project file cannot be opened; the snapshot is always a copy of
// the project file.
TEST_F(UndoBackupTest, AFifoSwappedForTheProjectFileHoldsNoBackup) {
  album.writeProject({{"sys", "keep", "false"}, {"memo", "top", "5"}});
  const QByteArray project = album.read("\\sys.dat");
  ASSERT_EQ(::mkfifo(QFile::encodeName(album.path("\\fifo")).constData(), 0600), 0);
  const FifoRescue rescue(album.path("\\sys.dat"));
  int copied = 0;
  {
    const NameSwap swap(album.path("\\sys.dat"), album.path("\\fifo"));
    for (int i = 0; i < 500; ++i) {
      try {
        UndoBackup::take();
        ++copied;
      } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(cannotReadMessage(album.path("\\sys.dat"), QString()))) << e.what();
      }
      if (copied > 0) {
        EXPECT_EQ(album.read("\\bak.dat"), project);
      }
    }
  }
  EXPECT_GT(copied, 0);
  EXPECT_FALSE(rescue.rescued()) << "a FIFO held the backup";
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
}

class UndoScopeTest : public UndoBackupTest {};

TEST_F(UndoScopeTest, OnlyTheFirstBackupOfAScopeCopiesAndOnlyWhenItIsTaken) {
  album.writeProject({{"sys", "keep", "false"}, {"memo", "top", "1"}});
  album.writeFile("\\bak.dat", "before");
  {
    UndoBackup::Scope command;
    // Opening the scope copies nothing.
    EXPECT_EQ(album.read("\\bak.dat"), QByteArray("before"));
    UndoBackup::take();
    const QByteArray first = album.read("\\sys.dat");
    album.writeProject({{"sys", "keep", "false"}, {"memo", "top", "2"}});
    {
      UndoBackup::Scope inner;  // a nested command shares the outer one's point
      UndoBackup::take();
    }
    UndoBackup::take();
    EXPECT_EQ(album.read("\\bak.dat"), first);
    EXPECT_TRUE(UndoBackup::takenInScope());
  }
  EXPECT_FALSE(UndoBackup::takenInScope());
  // Outside a scope every command takes its own backup again.
  UndoBackup::take();
  EXPECT_EQ(album.read("\\bak.dat"), album.read("\\sys.dat"));
}

TEST_F(UndoScopeTest, AScopeWhoseCommandsWriteNothingLeavesTheUndoPoint) {
  album.writeProject({{"sys", "keep", "false"}});
  album.writeFile("\\bak.dat", "before");
  undo.setEnabled(true);
  redo.setEnabled(true);
  { UndoBackup::Scope command; }
  EXPECT_EQ(album.read("\\bak.dat"), QByteArray("before"));
  EXPECT_TRUE(undo.isEnabled());
  EXPECT_TRUE(redo.isEnabled());
}

}  // namespace undo_backup_test
