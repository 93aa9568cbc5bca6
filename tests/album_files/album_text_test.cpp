// Texts an album shows are read only from regular files up to the size of any
// real text, and only inside the album unless the user chose the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "album_files/album_file_size.h"
#include "album_files/album_path.h"
#include "album_files/album_text.h"
#include "album_files/beneath_folder.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "support/album_and_outside_folders.h"
#include "support/fifo_rescue.h"

namespace album_text_test {

class AlbumTextTest : public AlbumAndOutsideFolders {
 protected:
  // What read() gives: the text, "none", or the error's message.
  static QString outcome(const QString& path, AlbumText::Place place) {
    try {
      const std::optional<QString> text = AlbumText::read(path, place);
      return text ? *text : QStringLiteral("none");
    } catch (const Error& e) {
      return e.message();
    }
  }
};

TEST_F(AlbumTextTest, ReadsRegularTextsUpToTheCapOnlyWhereTheyMayLie) {
  write(album("data/begin.txt"), Gbk::encode("欢迎观看"));
  write(dir.filePath("outside/secret.txt"), Gbk::encode("秘密"));
  ASSERT_TRUE(QFile::link(dir.filePath("outside/secret.txt"), album("data/link.txt")));
  ASSERT_TRUE(QFile::link("/dev/zero", album("data/zero.txt")));
  ASSERT_EQ(mkfifo(QFile::encodeName(album("data/fifo.txt")).constData(), 0600), 0);
  QFile huge(album("data/huge.txt"));  // 300 MB, sparse
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(300LL << 20));
  huge.close();
  QFile cap(album("data/cap.txt"));  // exactly the cap: read
  ASSERT_TRUE(cap.open(QIODevice::WriteOnly) && cap.resize(AlbumFileSize::kTextBytes));
  cap.close();
  const FifoRescue rescue(album("data/fifo.txt"));

  using P = AlbumText::Place;
  const QString tooLarge = AlbumFileSize::message(album("data/huge.txt"), AlbumFileSize::kTextBytes);
  const struct {
    QString path;
    P place;
    QString outcome;
  } cases[] = {
      {album("data/begin.txt"), P::Album, "欢迎观看"},
      {album("data/huge.txt"), P::Album, tooLarge},
      {album("data/huge.txt"), P::Chosen, tooLarge},
      {album("data/link.txt"), P::Album, "none"},  // a link out of the album
      {album("data/link.txt"), P::Chosen, "秘密"},   // a file the user chose
      {album("data/../../outside/secret.txt"), P::Album, "none"},
      {album("data/zero.txt"), P::Album, "none"},
      {album("data/zero.txt"), P::Chosen, "none"},  // no regular file
      {album("data/fifo.txt"), P::Album, "none"},
      {album("data"), P::Album, "none"},
      {album("data/missing.txt"), P::Album, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(outcome(c.path, c.place), c.outcome);
  }
  EXPECT_EQ(outcome(album("data/cap.txt"), P::Album).size(), AlbumFileSize::kTextBytes);
  EXPECT_FALSE(rescue.rescued()) << "a FIFO held the read";
}

// The text read is the file opened beneath the album folder, not the name: a
// name that another program swaps between a link inside the album and a link
// out of it never gives the text outside, however the swaps fall. (The walk
// that stands in for the kernel follows no link: there it reads nothing.)
TEST_F(AlbumTextTest, ANameSwappedToALinkOutMeanwhileNeverReadsOutside) {
  write(album("data/inside.txt"), "inside");
  write(dir.filePath("outside/secret.txt"), "secret");
  const QByteArray name = QFile::encodeName(album("data/item.txt"));
  const QByteArray in = "inside.txt";  // a link that stays inside: relative
  const QByteArray out = QFile::encodeName(dir.filePath("outside/secret.txt"));
  const QByteArray next = QFile::encodeName(album("data/next.lnk"));
  ASSERT_EQ(::symlink(in.constData(), name.constData()), 0);
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    for (bool outside = true; !stop; outside = !outside) {
      ::unlink(next.constData());
      if (::symlink((outside ? out : in).constData(), next.constData()) == 0) ::rename(next.constData(), name.constData());
    }
  });
  int inside = 0, leaked = 0;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 1000 && leaked == 0) {
    const std::optional<QString> text = AlbumText::read(album("data/item.txt"));
    if (text == QStringLiteral("secret")) ++leaked;
    if (text == QStringLiteral("inside")) ++inside;
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(leaked, 0);
  if (BeneathFolder::way() == BeneathFolder::Way::Kernel) {
    EXPECT_GT(inside, 0);
  }
}

}  // namespace album_text_test
