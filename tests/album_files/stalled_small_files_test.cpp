// The album's small files on a disk or a share that stalls: a look, a read or
// a save held up never holds the GUI thread (a timer keeps ticking while it
// is held), a held copy answers meanwhile, a command's writes are saved once
// when it ends, by threads that live as long as the program, and a save never
// overwrites what another program changed meanwhile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "album_files/album_text.h"
#include "album_files/event_deadline.h"
#include "album_files/folder_watch.h"
#include "album_files/ini_file.h"
#include "album_files/save_wait.h"
#include "album_files/slow_read_note.h"
#include "album_files/small_files.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "support/album_and_outside_folders.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/open_count.h"
#include "support/stalled_disk.h"

namespace stalled_small_files_test {

using namespace std::chrono_literals;

class StalledSmallFilesTest : public AlbumAndOutsideFolders {
 protected:
  void SetUp() override {
    AlbumAndOutsideFolders::SetUp();
    bound_ = EventDeadline::bound();
  }
  void TearDown() override {
    EventDeadline::setBound(bound_);
    FolderWatch::setAllBlind(false);
    IniFile::waitForSaves();
    AlbumAndOutsideFolders::TearDown();
  }

  // Runs the event loop until `done` says so (or `most` passed), with a
  // timer of 20 ms ticking: what it counts while the disk holds something.
  // Once it has ticked `ticks` times during one hold, the hold is let go.
  void runWhileTicking(StalledDisk& disk, const std::function<bool()>& done, int ticks = 10,
                       std::chrono::milliseconds most = 15s) {
    // The deadline of a desktop's event: the loop runs, each turn has its own.
    EventDeadline::setBound(100ms);
    QEventLoop loop;
    HeldTicker ticker(disk, ticks);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
      if (done()) loop.quit();
    });
    check.start(5);
    QTimer::singleShot(most, &loop, &QEventLoop::quit);
    loop.exec();
    ticksHeld_ += ticker.held();
    EventDeadline::setBound(bound_);
  }

  std::chrono::milliseconds bound_;
  int ticksHeld_ = 0;
};

// A project file held, changed on a share (no watch tells) whose reads stall:
// each click reads it from memory at once while the reader looks at it, the
// timer ticking all the while, and the clicks after the look see the change.
TEST_F(StalledSmallFilesTest, AChangedFileOnAShareThatStallsHoldsNoClick) {
  FolderWatch::setAllBlind(true);
  const QString project = album("sys.dat");
  writeBytes(project, "[form3]\r\ntop=1\r\n");
  const IniFile ini(project);
  ASSERT_EQ(ini.ReadInteger("form3", "top", 0), 1);
  writeBytes(project, "[form3]\r\ntop=2\r\n");  // changed on the server

  StalledDisk disk({"sys.dat"}, StalledDisk::Reads);
  QList<int> seen;
  QTimer clicks;
  QObject::connect(&clicks, &QTimer::timeout, [&] {
    guard([&] {
      const IniFile::OneLook look;  // a click: it needs the file
      seen << ini.ReadInteger("form3", "top", 0);
    });
  });
  clicks.start(50);
  runWhileTicking(disk, [&] { return !seen.isEmpty() && seen.last() == 2; });
  clicks.stop();
  EXPECT_EQ(disk.timedOut(), 0) << "the GUI thread waited for the share";
  EXPECT_GE(ticksHeld_, 10);
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_EQ(seen.first(), 1);  // from memory while the reader was held
  EXPECT_EQ(seen.last(), 2);
}

// A command's writes on a disk whose sync and rename stall: the command ends
// at once, the timer ticks through the save, the file is saved once per
// command and whole; commands made while one save is held join the next.
TEST_F(StalledSmallFilesTest, ASaveThatStallsHoldsNoCommandAndIsMadeOncePerCommand) {
  const QString project = album("sys.dat");
  writeBytes(project, "[sys]\r\nkeep=false\r\n");
  IniFile ini(project);
  ASSERT_EQ(ini.ReadString("sys", "keep", ""), "false");
  for (const int what : {int(StalledDisk::Syncs), int(StalledDisk::Renames)}) {
    SCOPED_TRACE(what == StalledDisk::Syncs ? "sync" : "rename");
    StalledDisk disk({"sys.dat"}, what);
    ticksHeld_ = 0;
    int commands = 0;
    // A placement: three writes; two more commands while its save is held.
    QTimer::singleShot(0, [&] {
      guard([&] {
        for (const char* key : {"top", "left", "width"}) ini.WriteInteger("label1", key, 10 + what);
      });
      ++commands;
    });
    QTimer later;
    QObject::connect(&later, &QTimer::timeout, [&] {
      if (disk.holding() == 0 || commands >= 3) return;
      guard([&] { ini.WriteInteger("label2", "top", commands); });
      ++commands;
    });
    later.start(30);
    runWhileTicking(disk, [&] { return commands >= 3 && SmallFiles::writerIdle(); });
    EXPECT_EQ(disk.timedOut(), 0) << "the GUI thread waited for the save";
    EXPECT_GE(ticksHeld_, 10);
    EXPECT_EQ(disk.held(), 2) << "one save for the placement, one for the two commands after it";
    const QByteArray saved = fileBytes(project);
    EXPECT_TRUE(saved.startsWith("[sys]\r\nkeep=false\r\n[label1]\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("width=" + QByteArray::number(10 + what) + "\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("[label2]\r\ntop=2\r\n")) << saved.toStdString();
  }
}

// The last look before the rename: another program changes the file while
// the command's save is under way; its change is not overwritten, the
// command's writes are made on it; a file another program removed meanwhile
// is not made again from the command's few writes, and that is said.
TEST_F(StalledSmallFilesTest, ASaveNeverOverwritesWhatAnotherProgramChangedMeanwhile) {
  FakeServices fakes;
  const QString project = album("sys.dat");
  writeBytes(project, "[sys]\r\nkeep=false\r\n[form3]\r\ntop=1\r\n");
  IniFile ini(project);
  ASSERT_EQ(ini.ReadInteger("form3", "top", 0), 1);
  {
    StalledDisk disk({"sys.dat"}, StalledDisk::Renames);
    guard([&] { ini.WriteInteger("form3", "top", 5); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return disk.holding() == 1; }, 5000));
    // Another program's change, between the command's writes and its rename.
    QFile other(project);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Append));
    other.write("[form4]\r\nleft=7\r\n");
    other.close();
    disk.stop();
  }
  EXPECT_EQ(fileBytes(project), "[sys]\r\nkeep=false\r\n[form3]\r\ntop=5\r\n[form4]\r\nleft=7\r\n");
  EXPECT_EQ(ini.ReadInteger("form4", "left", 0), 7);

  {
    StalledDisk disk({"sys.dat"}, StalledDisk::Renames);
    guard([&] { ini.WriteInteger("form3", "top", 6); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return disk.holding() == 1; }, 5000));
    ASSERT_TRUE(QFile::remove(project));  // a sync client removes it before it writes it anew
    disk.stop();
  }
  IniFile::waitForSaves();
  EXPECT_FALSE(QFile::exists(project));
  QCoreApplication::processEvents();
  ASSERT_EQ(fakes.messages->errors.size(), 1);
  EXPECT_TRUE(fakes.messages->errors[0].contains("删除")) << fakes.messages->errors[0].toStdString();
}

// An undo copy, a whole new text, over a file the program never read keeps
// nothing of that file: it is written once, not written, refused by the last
// look, and written again after a read (a sync that stalls paid twice).
TEST_F(StalledSmallFilesTest, AWholeNewTextOverAFileNeverReadIsWrittenOnce) {
  const QString copy = album("bak.dat");
  writeBytes(copy, "[sys]\r\nkeep=old\r\n");
  StalledDisk disk({"bak.dat"}, StalledDisk::Syncs);
  IniFile file(copy);
  guard([&] { file.replaceAll("[sys]\r\nkeep=new\r\n"); });
  runWhileTicking(disk, [&] { return SmallFiles::writerIdle(); }, 3);
  EXPECT_EQ(disk.timedOut(), 0);
  EXPECT_EQ(disk.held(), 1);
  EXPECT_EQ(fileBytes(copy), "[sys]\r\nkeep=new\r\n");
}

// On a share, while a rename there is held up, the kernel holds every lookup
// in its folder: the first handle of another file of the album, made on the
// GUI thread meanwhile, holds no event, and it names the same copy as the
// handles made once the share goes on.
TEST_F(StalledSmallFilesTest, TheFirstHandleOfAFileWhileARenameIsHeldHoldsNoEvent) {
  FolderWatch::setAllBlind(true);
  const QString project = album("sys.dat");
  writeBytes(project, "[sys]\r\nkeep=false\r\n");
  writeBytes(album("other.dat"), "[a]\r\nb=1\r\n");
  IniFile ini(project);
  ASSERT_EQ(ini.ReadString("sys", "keep", ""), "false");
  StalledDisk disk({"sys.dat"}, StalledDisk::Renames);
  guard([&] { ini.WriteInteger("form3", "top", 5); });  // its save's rename is held
  std::optional<IniFile> other;
  QTimer click;
  QObject::connect(&click, &QTimer::timeout, [&] {
    if (other || disk.holding() == 0) return;
    guard([&] { other.emplace(album("other.dat")); });
  });
  click.start(10);
  runWhileTicking(disk, [&] { return other && SmallFiles::writerIdle(); });
  EXPECT_EQ(disk.timedOut(), 0) << "the GUI thread waited for the share";
  ASSERT_TRUE(other.has_value());
  guard([&] { other->WriteString("a", "b", "2"); });
  IniFile::waitForSaves();
  EXPECT_EQ(IniFile(album("other.dat")).ReadString("a", "b", ""), "2");
  EXPECT_EQ(fileBytes(album("other.dat")), "[a]\r\nb=2\r\n");
  EXPECT_EQ(fileBytes(project), "[sys]\r\nkeep=false\r\n[form3]\r\ntop=5\r\n");
}

// Texts on a share are held as profile files are: ten reads of an unchanged
// text open it once, and a text changed on the server is read again when it
// is next needed a second after its last read.
TEST_F(StalledSmallFilesTest, TextsOnAShareAreHeld) {
  FolderWatch::setAllBlind(true);
  const QString text = album("data/1b10001.txt");
  writeBytes(text, Gbk::encode("第一行"));
  OpenCount opens({album("data")});
  for (int i = 0; i < 10; ++i) EXPECT_EQ(AlbumText::read(text).value_or(""), "第一行");
  EXPECT_EQ(opens.take().value("1b10001.txt"), 1);
  writeBytes(text, Gbk::encode("第二行"));
  opens.take();
  EXPECT_TRUE(QTest::qWaitFor([&] { return AlbumText::read(text).value_or("") == "第二行"; }, 5000));
  EXPECT_LE(opens.take().value("1b10001.txt"), 4);
}

// The reads, looks and saves of many clicks and commands are made by the
// same few threads, started once: none per write, look or click.
TEST_F(StalledSmallFilesTest, NoThreadIsStartedPerWriteLookOrClick) {
  const QString project = album("sys.dat");
  writeBytes(project, "[form3]\r\ntop=1\r\n");
  IniFile ini(project);
  ASSERT_EQ(ini.ReadInteger("form3", "top", 0), 1);
  static std::mutex mutex;
  static std::set<std::thread::id> readers;
  readers.clear();
  WholeRead::setFault([](const QString&) {
    std::lock_guard lock(mutex);
    readers.insert(std::this_thread::get_id());
    return WholeRead::Fault{};
  });
  const int before = SmallFiles::threadsStarted();
  for (int i = 0; i < 40; ++i) {
    writeBytes(project, "[form3]\r\ntop=" + QByteArray::number(i) + "\r\n");  // another program
    guard([&] {
      const IniFile::OneLook look;
      EXPECT_EQ(ini.ReadInteger("form3", "top", -1), i);
      ini.WriteInteger("form4", "left", i);
    });
  }
  IniFile::waitForSaves();
  WholeRead::setFault(nullptr);
  EXPECT_LE(SmallFiles::threadsStarted() - before, 5);
  std::lock_guard lock(mutex);
  EXPECT_LE(readers.size(), 4u);
}

// The end: a save held up is waited for, whatever the end's bound; the person
// who stops waiting is told which files were not saved.
TEST_F(StalledSmallFilesTest, TheEndWaitsForSavesUntilThePersonStopsWaiting) {
  FakeServices fakes;
  const QString project = album("sys.dat");
  writeBytes(project, "[sys]\r\nkeep=true\r\n");
  IniFile ini(project);
  {
    StalledDisk disk({"sys.dat"}, StalledDisk::Syncs);
    guard([&] { ini.WriteString("sys", "keep", "false"); });
    // Let go after a while, from a timer that runs in the wait's own loop.
    QTimer letGo;
    QObject::connect(&letGo, &QTimer::timeout, [&] {
      if (disk.holding() > 0 && ++ticksHeld_ >= 40) disk.stop();
    });
    letGo.start(20);
    EXPECT_TRUE(SaveWait::atEnd());
    EXPECT_EQ(disk.timedOut(), 0);
    EXPECT_GE(ticksHeld_, 40);
  }
  EXPECT_EQ(fileBytes(project), "[sys]\r\nkeep=false\r\n");
  EXPECT_TRUE(fakes.messages->shown.isEmpty());

  {
    StalledDisk disk({"sys.dat"}, StalledDisk::Syncs);
    guard([&] { ini.WriteString("sys", "keep", "again"); });
    SaveWait::setStopAtOnce(true);
    EXPECT_FALSE(SaveWait::atEnd());
    SaveWait::setStopAtOnce(false);
    ASSERT_EQ(fakes.messages->shown.size(), 1);
    EXPECT_TRUE(fakes.messages->shown[0].contains(QDir::toNativeSeparators(project))) << fakes.messages->shown[0].toStdString();
  }
}

// Every wait of one turn of the event loop shares one deadline; a modal
// dialog's loop has deadlines of its own, and the event that opened it takes
// a new one after it, however long the dialog waited for the disk.
TEST_F(StalledSmallFilesTest, EveryTurnOfTheEventLoopHasItsOwnDeadlineAcrossADialog) {
  using Clock = EventDeadline::Clock;
  EventDeadline::setBound(100ms);
  QEventLoop loop;
  Clock::time_point outer, inside, after;
  QTimer::singleShot(0, [&] {
    outer = EventDeadline::until();
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
      inside = EventDeadline::until();
      std::this_thread::sleep_until(inside);  // a wait that used the dialog's deadline up
      dialog.accept();
    });
    dialog.exec();
    after = EventDeadline::until();
    loop.quit();
  });
  loop.exec();
  EventDeadline::setBound(bound_);
  EXPECT_GT(inside, outer);
  EXPECT_GT(after, inside) << "the dialog's deadline, used up, was taken for the event that opened it";
  EXPECT_GE(after - inside, 50ms);
}

}  // namespace stalled_small_files_test
