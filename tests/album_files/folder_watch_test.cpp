#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "album_files/album_path.h"
#include "album_files/folder_index.h"
#include "album_files/folder_watch.h"
#include "support/album_fixture.h"
#include "support/waits.h"

namespace folder_watch_test {

// A file made at `path` and closed again (one change told: its name made).
bool make(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_RDONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// While set, a folder whose changes were lost is not looked at again aside.
std::atomic<bool> relistsHeld{false};
void holdRelist(const QByteArray&) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (relistsHeld.load() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Another program makes many files in a folder of the album at once. The
// watch's own thread reads nothing while it does (its lock is held), so that
// every change is still queued when the test's next lookup catches up.
class BurstOfChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    album.writeFile("\\data\\pic\\Before.jpg", "x");
    album.writeFile("\\data\\pic2\\Old.jpg", "x");
    AlbumPath::setAlbumFolder(album.root());
    // Both folders listed: their names looked up in another case.
    ASSERT_EQ(found("\\DATA\\PIC\\before.JPG"), file("data/pic/Before.jpg"));
    ASSERT_EQ(found("\\DATA\\PIC2\\old.JPG"), file("data/pic2/Old.jpg"));
  }
  void TearDown() override {
    relistsHeld = false;
    FolderIndex::watchRelists(nullptr);
  }
  QString at(const QString& relative) const { return album.root() + "/" + relative; }
  // What a lookup finds, and the file at `relative`, as text that a failure shows.
  std::string found(const QString& stored) const { return AlbumPath::existingFile(album.root(), stored).toStdString(); }
  std::string file(const QString& relative) const { return at(relative).toStdString(); }
  // `count` files "Burst_<n>.jpg" made in data/pic, then `andThen`.
  void burst(int count, const std::function<void()>& andThen = {}) {
    std::lock_guard lock(FolderWatch::mutex());
    for (int i = 0; i < count; ++i)
      ASSERT_TRUE(make(at(QStringLiteral("data/pic/Burst_%1.jpg").arg(i, 5, 10, QLatin1Char('0')))));
    if (andThen) andThen();
  }

  AlbumFixture album;
};

// Hundreds of names made at once are all told: none counts as lost, and the
// folder is not listed again to find them.
TEST_F(BurstOfChanges, HundredsOfNamesAtOnceAreToldWithoutALoss) {
  const quint64 losses = FolderWatch::losses();
  const quint64 listed = FolderIndex::listedHere();
  burst(900);
  EXPECT_EQ(found("\\data\\pic\\BURST_00000.JPG"), file("data/pic/Burst_00000.jpg"));
  EXPECT_EQ(found("\\data\\pic\\burst_00899.jpg"), file("data/pic/Burst_00899.jpg"));
  EXPECT_EQ(found("\\DATA\\PIC\\before.JPG"), file("data/pic/Before.jpg"));
  EXPECT_EQ(FolderWatch::losses(), losses);
  EXPECT_EQ(FolderIndex::listedHere(), listed);
}

// More changes at once than the kernel queues for the watch: the changes are
// lost. Lookups answer at once from each folder's last listing (exact names
// looked at on the disk), and list nothing themselves; the folders are opened again by their places and
// listed again aside, a folder replaced meanwhile by the new one standing
// there, and lookups then find what was made after the loss.
TEST_F(BurstOfChanges, ChangesLostAreListedAgainAsideTheLastListingAnsweringMeanwhile) {
  QFile limit("/proc/sys/fs/inotify/max_queued_events");
  const int queued = limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed().toInt() : 0;
  if (queued <= 0 || queued > 100'000) GTEST_SKIP() << "the kernel's queue for a watch: " << queued;
  relistsHeld = true;
  FolderIndex::watchRelists(holdRelist);
  const quint64 losses = FolderWatch::losses();
  const quint64 listed = FolderIndex::listedHere();
  burst(queued + 100, [&] {
    ASSERT_TRUE(make(at("data/pic/Late.jpg")));
    ASSERT_TRUE(QDir(at("data")).rename("pic2", "pic2-old"));
    ASSERT_TRUE(QDir().mkpath(at("data/pic2")));
    ASSERT_TRUE(make(at("data/pic2/Fresh.jpg")));
  });

  EXPECT_EQ(found("\\DATA\\PIC\\before.JPG"), file("data/pic/Before.jpg"));
  EXPECT_EQ(found("\\data\\pic\\Burst_00000.jpg"), file("data/pic/Burst_00000.jpg"));
  EXPECT_EQ(found("\\data\\pic\\Late.jpg"), file("data/pic/Late.jpg"));
  EXPECT_EQ(found("\\data\\pic\\LATE.JPG"), "");  // not listed yet
  EXPECT_EQ(found("\\data\\pic2\\fresh.JPG"), "");
  EXPECT_GT(FolderWatch::losses(), losses);
  EXPECT_EQ(FolderIndex::listedHere(), listed);

  relistsHeld = false;
  EXPECT_TRUE(QTest::qWaitFor([&] { return found("\\data\\pic\\LATE.JPG") == file("data/pic/Late.jpg"); }, kWaitMs));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return found("\\DATA\\PIC2\\fresh.jpg") == file("data/pic2/Fresh.jpg"); }, kWaitMs));
  EXPECT_EQ(found("\\data\\pic\\burst_00000.JPG"), file("data/pic/Burst_00000.jpg"));
  EXPECT_EQ(found("\\data\\pic2\\old.jpg"), "");
  EXPECT_EQ(found("\\DATA\\PIC\\before.JPG"), file("data/pic/Before.jpg"));
  EXPECT_EQ(FolderIndex::listedHere(), listed);
}

}  // namespace folder_watch_test
