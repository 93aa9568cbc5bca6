#pragma once
// A test fixture: a temporary folder holding the album "album" (with its
// "data" folder) and the folder "outside" beside it; the album is the
// program's album folder while the test runs.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "album_files/album_path.h"
#include "album_files/beneath_folder.h"
#include "album_files/ini_file.h"

class AlbumAndOutsideFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("album/data") && QDir(dir.path()).mkpath("outside"));
    AlbumPath::setAlbumFolder(album());
  }
  void TearDown() override {
    IniFile::waitForSaves();  // the program's saves into the album end before it goes
    AlbumPath::setAlbumFolder(QString());
  }
  // A path inside the album.
  QString album(const QString& name = QString()) const { return dir.filePath("album/" + name); }
  void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  QTemporaryDir dir;
};

// The same, each case run both ways files are opened beneath the album
// folder: by the kernel and walked.
class AlbumAndOutsideFoldersBothWays : public AlbumAndOutsideFolders,
                                       public ::testing::WithParamInterface<BeneathFolder::Way> {
 protected:
  void SetUp() override {
    AlbumAndOutsideFolders::SetUp();
    BeneathFolder::forceWalk(GetParam() == BeneathFolder::Way::Walk);
  }
  void TearDown() override {
    BeneathFolder::forceWalk(false);
    AlbumAndOutsideFolders::TearDown();
  }
};
