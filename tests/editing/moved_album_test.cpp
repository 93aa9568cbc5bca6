// The album folder moved or renamed while the designer runs, with a fresh
// copy put at its old name or nothing there: every change keeps going into
// the album the designer opened, and the old name is never written.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "album_files/album_move.h"
#include "album_files/album_path.h"
#include "platform/error.h"
#include "editing/editing_fixture.h"
#include "editing/import_check.h"
#include "editing/property_commands.h"

namespace moved_album_test {

// The parameter: a fresh copy stands at the old name (a second "--fresh"
// run), or nothing (the folder renamed).
class MovedAlbumTest : public EditingTest, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    EditingTest::TearDown();
    AlbumPath::setAlbumFolder(QString());
    if (!moved_.isEmpty()) QDir(moved_).removeRecursively();
  }
  static QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }
  QString moved_;
};

TEST_P(MovedAlbumTest, ChangesAndCopiedPicturesGoToTheMovedAlbum) {
  const bool freshCopy = GetParam();
  start();
  AlbumPath::setAlbumFolder(album_.root());
  const QByteArray before = album_.read("\\sys.dat");
  moved_ = album_.root() + "-moved";
  ASSERT_TRUE(QDir().rename(album_.root(), moved_));
  const QByteArray fresh = "[sys]\r\nkeep=false\r\n[spicture2]\r\ntransparent=0\r\n";
  if (freshCopy) {
    ASSERT_TRUE(QDir().mkpath(album_.root()));
    writeBytes(album_.path("\\sys.dat"), fresh);
  }
  const auto oldNameUntouched = [&] {
    if (!freshCopy) {
      EXPECT_FALSE(QFileInfo::exists(album_.root()));
      return;
    }
    EXPECT_EQ(album_.read("\\sys.dat"), fresh);
    EXPECT_EQ(namesIn(album_.root()), QStringList{"sys.dat"});
  };

  CurrentControlSection = "spicture2";
  choose("N11", true, &PropertyCommands::N11Click);
  const QByteArray changed = fileBytes(moved_ + "/sys.dat");
  EXPECT_TRUE(changed.contains("[spicture2]\r\ntransparent=1\r\n")) << changed.toStdString();
  EXPECT_EQ(fileBytes(moved_ + "/bak.dat"), before);
  oldNameUntouched();

  if (freshCopy) {
    // A picture from outside the album, copied in through the save dialog
    // (which shows the folder at the old name).
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath("photo.jpg"), "photo bytes");
    fakes_.pickers->files.push_back(album_.root() + "/photo.jpg");
    IniFile project(album_.path("\\sys.dat"));
    EXPECT_EQ(ImportCheck(album_.root()).importToKey(project, "picture", "spicture1", elsewhere.filePath("photo.jpg")),
              "\\photo.jpg");
    EXPECT_EQ(fileBytes(moved_ + "/photo.jpg"), "photo bytes");
    EXPECT_TRUE(fileBytes(moved_ + "/sys.dat").contains("[spicture1]\r\npicture=\\photo.jpg\r\n"));
    oldNameUntouched();
  }

  // Said once, with the place the album is in now.
  choose("N11", false, &PropertyCommands::N11Click);
  QCoreApplication::processEvents();
  EXPECT_EQ(fakes_.messages->shown.count(AlbumMove::movedText(QFileInfo(moved_).canonicalFilePath())), 1)
      << fakes_.messages->shown.join('\n').toStdString();
  EXPECT_TRUE(fileBytes(moved_ + "/sys.dat").contains("[spicture2]\r\ntransparent=0\r\n"));
  oldNameUntouched();
}

// Moved to another disk while the designer runs (copied there, then deleted
// here): the folder the designer opened is gone. An edit says so once, in the
// program's words, and nothing is made again, there or at the old name.
TEST_P(MovedAlbumTest, MovedToAnotherDiskEachEditSaysSoOnce) {
  const bool freshCopy = GetParam();
  start();
  AlbumPath::setAlbumFolder(album_.root());
  moved_ = album_.root() + "-moved";
  ASSERT_TRUE(QDir().mkpath(moved_));
  for (const QString& name : namesIn(album_.root()))
    ASSERT_TRUE(QFile::copy(album_.root() + "/" + name, moved_ + "/" + name)) << name.toStdString();
  const QString place = QFileInfo(album_.root()).canonicalFilePath();
  ASSERT_TRUE(QDir(album_.root()).removeRecursively());
  const QByteArray fresh = "[sys]\r\nkeep=false\r\n";
  if (freshCopy) {
    ASSERT_TRUE(QDir().mkpath(album_.root()));
    writeBytes(album_.path("\\sys.dat"), fresh);
  }
  const QByteArray copied = fileBytes(moved_ + "/sys.dat");
  CurrentControlSection = "spicture2";
  const std::function<void()> edits[] = {
      [&] { choose("N11", true, &PropertyCommands::N11Click); },
      [&] { choose("N11", false, &PropertyCommands::N11Click); },
      [&] { IniFile(album_.path("\\sys.dat")).WriteString("spicture2", "transparent", "1"); },
  };
  for (const auto& edit : edits) {
    fakes_.messages->shown.clear();
    fakes_.messages->errors.clear();
    EXPECT_FALSE(guard(edit));
    QCoreApplication::processEvents();
    const QStringList said = fakes_.messages->errors + fakes_.messages->shown;
    EXPECT_EQ(said, QStringList{AlbumMove::goneText(place)}) << said.join('\n').toStdString();
  }
  EXPECT_TRUE(AlbumMove::goneText(place).contains("移到别处或删除")) << AlbumMove::goneText(place).toStdString();
  EXPECT_EQ(fileBytes(moved_ + "/sys.dat"), copied);
  if (freshCopy) {
    EXPECT_EQ(namesIn(album_.root()), QStringList{"sys.dat"});
    EXPECT_EQ(album_.read("\\sys.dat"), fresh);
  } else {
    EXPECT_FALSE(QFileInfo::exists(album_.root()));
  }
}

INSTANTIATE_TEST_SUITE_P(OldName, MovedAlbumTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "FreshCopy" : "Nothing"; });

}  // namespace moved_album_test
