// The album's profile files and texts held in memory: another program's
// change is seen at the next read where the folder watch tells of it (the
// file written, replaced, removed, a folder on its way renamed), and within a
// few seconds where nothing tells (a share changed on its server), the held
// copy answering meanwhile.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTest>

#include "album_files/album_text.h"
#include "album_files/folder_watch.h"
#include "album_files/ini_file.h"
#include "platform/gbk.h"
#include "support/album_and_outside_folders.h"
#include "support/album_fixture.h"

namespace held_files_test {

using HeldFilesTest = AlbumAndOutsideFolders;

TEST_F(HeldFilesTest, AChangeTheWatchTellsIsSeenAtTheNextRead) {
  const QString link = album("data/sbutton1.ini");
  writeBytes(link, "[button]\r\nline=1\r\n");
  writeBytes(album("data/1b10001.txt"), Gbk::encode("一"));
  const IniFile ini(link);
  ASSERT_EQ(ini.ReadInteger("button", "line", 0), 1);
  ASSERT_EQ(AlbumText::read(album("data/1b10001.txt")).value_or(""), "一");

  writeBytes(link, "[button]\r\nline=2\r\n");  // written in place
  EXPECT_EQ(ini.ReadInteger("button", "line", 0), 2);
  {
    QSaveFile f(link);  // replaced
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[button]\r\nline=3\r\n");
    ASSERT_TRUE(f.commit());
  }
  EXPECT_EQ(ini.ReadInteger("button", "line", 0), 3);
  writeBytes(album("data/1b10001.txt"), Gbk::encode("二"));
  EXPECT_EQ(AlbumText::read(album("data/1b10001.txt")).value_or(""), "二");

  // The folder on its way renamed, and another put in its place.
  ASSERT_TRUE(QDir(album()).rename("data", "old"));
  EXPECT_EQ(ini.ReadInteger("button", "line", 0), 0);
  EXPECT_FALSE(AlbumText::read(album("data/1b10001.txt")));
  ASSERT_TRUE(QDir(album()).mkdir("data"));
  writeBytes(link, "[button]\r\nline=4\r\n");
  EXPECT_EQ(ini.ReadInteger("button", "line", 0), 4);
}

// Where nothing tells (a share changed on its server), the file is looked at
// when a click, a load or an edit needs it, at most about once a second; the
// reads of an idle album (a timer's) answer from memory and open nothing.
TEST_F(HeldFilesTest, WhereNothingTellsTheFileIsLookedAtWhenNeeded) {
  FolderWatch::setAllBlind(true);
  const QString link = album("data/sbutton1.ini");
  writeBytes(link, "[button]\r\nline=1\r\n");
  const IniFile ini(link);
  ASSERT_EQ(ini.ReadInteger("button", "line", 0), 1);
  writeBytes(link, "[button]\r\nline=22\r\n");
  QTest::qWait(1100);
  EXPECT_EQ(ini.ReadInteger("button", "line", 0), 1);  // no need: from memory
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        const IniFile::OneLook click;
        return ini.ReadInteger("button", "line", 0) == 22;
      },
      5000));
  FolderWatch::setAllBlind(false);
}

}  // namespace held_files_test
