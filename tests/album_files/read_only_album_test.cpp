// An album on a read-only place (here a read-only bind mount of a temporary
// folder; skipped where the test may not mount): edits are refused without a
// byte written, said once in the program's words, and nothing more after.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <QDir>
#include <QTemporaryDir>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "album_files/read_only_album.h"
#include "platform/error.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"

namespace read_only_album_test {

class ReadOnlyAlbumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = dir_.path() + "/source";
    album_ = dir_.path() + "/album";
    ASSERT_TRUE(QDir().mkpath(source_) && QDir().mkpath(album_));
    writeBytes(source_ + "/sys.dat", "[sys]\r\nkeep=false\r\n[form3]\r\ntop=1\r\n");
    const QByteArray from = QFile::encodeName(source_), to = QFile::encodeName(album_);
    if (::mount(from.constData(), to.constData(), nullptr, MS_BIND, nullptr) != 0) GTEST_SKIP() << "no bind mount here";
    mounted_ = true;
    if (::mount(nullptr, to.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      GTEST_SKIP() << "no read-only remount here";
    AlbumPath::setAlbumFolder(album_);
  }
  void TearDown() override {
    AlbumPath::setAlbumFolder(QString());
    if (mounted_) ::umount2(QFile::encodeName(album_).constData(), MNT_DETACH);
  }

  QTemporaryDir dir_;
  QString source_, album_;
  bool mounted_ = false;
};

TEST_F(ReadOnlyAlbumTest, EditsAreRefusedAndSaidOnceInTheProgramsWords) {
  FakeServices fakes;
  ASSERT_TRUE(ReadOnlyAlbum::isReadOnly());
  IniFile ini(album_ + "/sys.dat");
  for (int edit = 1; edit <= 3; ++edit) EXPECT_FALSE(guard([&] { ini.WriteInteger("form3", "top", 100 + edit); }));
  EXPECT_EQ(fakes.messages->errors, QStringList{ReadOnlyAlbum::text()});
  EXPECT_TRUE(ReadOnlyAlbum::text().contains(QDir::toNativeSeparators(album_)));
  EXPECT_EQ(fileBytes(album_ + "/sys.dat"), "[sys]\r\nkeep=false\r\n[form3]\r\ntop=1\r\n");
  // Said already: the designer's start says nothing more.
  ReadOnlyAlbum::sayIfReadOnly();
  EXPECT_EQ(fakes.messages->shown.size() + fakes.messages->errors.size(), 1);
}

}  // namespace read_only_album_test
