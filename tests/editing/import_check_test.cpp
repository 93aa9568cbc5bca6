#include "editing/import_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "dialogs/window_settings_window.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"

namespace import_check_test {

const QString kOutside = QStringLiteral("文件不在本软件目录内，请把文件复制到本软件目录内！");

// A work folder holding the album "Album" and folders beside it, so that names
// that only begin like the album folder can be tested.
class ImportCheckTest : public ::testing::Test {
 protected:
  FakeServices fakes;
  AlbumFixture work;
  QString album() const { return work.root() + "/Album"; }
  QString at(const QString& relative) const { return work.root() + "/" + relative; }
  void file(const QString& relative, const QByteArray& bytes = "picture bytes") {
    work.writeFile("\\" + relative, bytes);
  }
  void SetUp() override { file("Album/data/pic/p3.bmp", "album p3"); }
};

TEST_F(ImportCheckTest, StoredFormIsARealPrefixTest) {
  file("Album2/a.jpg");
  file("Albu2/data/pic/p3.bmp", "outside p3");  // same length as "Album": cutting would swap
  file("ALBUM/data/pic/p3.bmp", "other case");  // another folder on this file system
  const ImportCheck check(album());
  struct Case {
    QString file;
    QString stored;
  };
  const Case cases[] = {
      {at("Album/data/pic/p3.bmp"), "\\data\\pic\\p3.bmp"},
      {at("Album/data/../data/pic/p3.bmp"), "\\data\\pic\\p3.bmp"},
      {at("Album2/a.jpg"), ""},
      {at("Albu2/data/pic/p3.bmp"), ""},
      {at("ALBUM/data/pic/p3.bmp"), ""},
      {at("Album/data/pic/missing.bmp"), ""},
      {at("Album/data/pic"), ""},  // a folder is no file
      {album(), ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(check.storedForm(c.file), c.stored) << c.file.toStdString();
}

// A CD album's folder stands for the root of its disc: a file inside is stored
// relative to it, exactly as in a hard-disk album, and the stored form
// resolves again from a copy of the album; a file outside is offered the copy.
TEST_F(ImportCheckTest, CdAlbumStoresRelativeToTheAlbumFolder) {
  file("Album/photos/lake.jpg", "lake");
  file("Elsewhere/show/a.jpg", "far");
  AlbumPath::setAlbumFolder(album());
  const ImportCheck cd{QString()};
  EXPECT_EQ(cd.storedForm(at("Album/photos/lake.jpg")), "\\photos\\lake.jpg");
  EXPECT_EQ(cd.storedForm(at("Album/data/../photos/lake.jpg")), "\\photos\\lake.jpg");
  EXPECT_EQ(cd.storedForm(at("Elsewhere/show/a.jpg")), "");
  EXPECT_EQ(cd.storedForm(at("Album/photos/none.jpg")), "");

  IniFile project(at("Album/sys.dat"));
  ImportCheck check{QString()};
  fakes.pickers->files.push_back(at("Album/photos/a.jpg"));
  const QString copied = check.importToKey(project, "picture", "spicture1", at("Elsewhere/show/a.jpg"));
  EXPECT_EQ(copied, "\\photos\\a.jpg");
  EXPECT_EQ(fakes.messages->shown, QStringList{kOutside});
  // Saved outside the album: nothing is copied there.
  fakes.pickers->files.push_back(at("Elsewhere/copy.jpg"));
  EXPECT_EQ(check.importToKey(project, "picture", "spicture2", at("Elsewhere/show/a.jpg")), "");
  EXPECT_FALSE(QFile::exists(at("Elsewhere/copy.jpg")));

  // The design folder renamed (once the command's saves are made): the
  // stored paths still name the pictures.
  IniFile::waitForSaves();
  ASSERT_TRUE(QDir(work.root()).rename("Album", "Moved"));
  AlbumPath::setAlbumFolder(at("Moved"));
  EXPECT_EQ(QFileInfo(AlbumPath::resolve(QString(), "\\photos\\lake.jpg")).canonicalFilePath(),
            QFileInfo(at("Moved/photos/lake.jpg")).canonicalFilePath());
  EXPECT_TRUE(AlbumPath::fileExists(QString(), copied));
  AlbumPath::setAlbumFolder(QString());
}

// The save dialog of the copy never takes one of the album's own files: the
// reason shows and the dialog is asked again; the file stays as it was.
TEST_F(ImportCheckTest, SaveDialogRefusesTheAlbumsOwnFiles) {
  file("Album2/a.jpg", "outside picture");
  file("Album/sys.dat", "[shell]\r\nskins1=\\skins\\Night.dat\r\n");
  file("Album/skins/night.dat", "[sys]\r\nkeep=true\r\n");
  file("Album/DATA/sbutton3.ini", "[button]\r\nline=1\r\n");
  file("Album/data/1b100002.txt", "item text");
  file("Album/photos/old.jpg", "");
  QImage(4, 4, QImage::Format_RGB32).save(at("Album/photos/old.jpg"));
  struct Case {
    const char* target;  // under the album folder
    bool refused;
  };
  const Case cases[] = {
      {"sys.dat", true},          {"SYS.DAT", true},           {"bak.dat", true},  // not there yet: refused too
      {"DATA/sbutton3.ini", true}, {"data/slabel10.ini", true}, {"skins/night.dat", true},
      {"data/1b100002.txt", true},
      {"photos/old.jpg", false},   {"photos/new.jpg", false},
  };
  ImportCheck check(album());
  IniFile project(at("Album2/project.dat"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const QString target = at(QStringLiteral("Album/") + c.target);
    const QByteArray before = QFileInfo(target).isFile() ? work.read("\\Album\\" + QString(c.target)) : "";
    fakes.messages->shown.clear();
    fakes.pickers->files = {target, at("Album/photos/chosen.jpg")};
    const QString stored = check.importToKey(project, "picture", "spicture1", at("Album2/a.jpg"));
    if (c.refused) {
      ASSERT_EQ(fakes.messages->shown.size(), 2);
      EXPECT_TRUE(fakes.messages->shown[1].contains("相册自己的文件")) << fakes.messages->shown[1].toStdString();
      EXPECT_EQ(stored, "\\photos\\chosen.jpg");
      if (QFileInfo(target).isFile()) EXPECT_EQ(work.read("\\Album\\" + QString(c.target)), before);
      else EXPECT_FALSE(QFileInfo(target).isFile());
    } else {
      EXPECT_EQ(fakes.messages->shown, QStringList{kOutside});
      EXPECT_EQ(work.read("\\Album\\" + QString(c.target)), "outside picture");
      EXPECT_EQ(fakes.pickers->files.size(), 1u);  // the dialog was asked once
    }
    QFile::remove(at("Album/photos/chosen.jpg"));
  }
}

TEST_F(ImportCheckTest, KeyKindInsideStoresWithoutAsking) {
  IniFile project(at("Album/sys.dat"));
  ImportCheck check(album());
  EXPECT_EQ(check.importToKey(project, "picture", "htm", at("Album/data/../data/pic/p3.bmp")),
            "\\data\\pic\\p3.bmp");
  EXPECT_EQ(project.ReadString("htm", "picture", "?"), "\\data\\pic\\p3.bmp");
  EXPECT_EQ(ChosenFileRelative, "\\data\\pic\\p3.bmp");
  EXPECT_EQ(fakes.messages->beeps, 0);
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
  EXPECT_TRUE(fakes.pickers->filters.isEmpty());
}

TEST_F(ImportCheckTest, KeyKindOutsideCopiesIntoTheAlbum) {
  file("Album2/a.JPG", "outside picture");
  IniFile project(at("Album/sys.dat"));
  ImportCheck check(album());
  // The dialog opens in the album folder on the picked file's own name; the
  // user types a name without extension: the default extension follows the source.
  fakes.pickers->files.push_back(at("Album/data/pic/copy"));
  EXPECT_EQ(check.importToKey(project, "picture2", "spicture1", at("Album2/a.JPG")),
            "\\data\\pic\\copy.jpg");
  EXPECT_EQ(fakes.pickers->saveFolders, QStringList{at("Album/a.JPG")});
  EXPECT_EQ(fakes.messages->beeps, 1);
  EXPECT_EQ(fakes.messages->shown, QStringList{kOutside});
  EXPECT_EQ(fakes.pickers->filters, QStringList{"Picture file (*.bmp *.jpg *.gif)|*.*"});
  EXPECT_EQ(work.read("\\Album\\data\\pic\\copy.jpg"), "outside picture");
  EXPECT_EQ(work.read("\\Album2\\a.JPG"), "outside picture");
  EXPECT_EQ(project.ReadString("spicture1", "picture2", "?"), "\\data\\pic\\copy.jpg");
}

TEST_F(ImportCheckTest, KeyKindOutsideDeclinedOrSavedOutsideStoresNothingThatResolves) {
  file("Albu2/data/pic/p3.bmp", "outside p3");
  IniFile project(at("Album/sys.dat"));
  ImportCheck check(album());
  // Cancelled: the key holds an empty value (no file), never the album's own p3.bmp.
  EXPECT_EQ(check.importToKey(project, "sound", "button1", at("Albu2/data/pic/p3.bmp")), "");
  EXPECT_EQ(project.ReadString("button1", "sound", "?"), "");
  EXPECT_EQ(fakes.pickers->filters.last(), "Sound file (*.wav *.mp3 *.mid)|*.*");

  // Saved outside the album: not copied, said again.
  fakes.messages->shown.clear();
  fakes.pickers->files.push_back(at("Albu2/copy.bmp"));
  EXPECT_EQ(check.importToKey(project, "sound2", "button1", at("Albu2/data/pic/p3.bmp")), "");
  EXPECT_EQ(fakes.messages->shown, (QStringList{kOutside, kOutside}));
  EXPECT_FALSE(QFile::exists(at("Albu2/copy.bmp")));
  EXPECT_EQ(project.ReadString("button1", "sound2", "?"), "");
}

TEST_F(ImportCheckTest, KindsAreExactAndOtherKindsDoNothing) {
  IniFile project(at("Album/sys.dat"));
  ImportCheck check(album());
  for (const char* kind : {"Picture", "", "PICTURE2", "music"})
    EXPECT_EQ(check.importToKey(project, kind, "htm", at("Album/data/pic/p3.bmp")), "") << kind;
  EXPECT_FALSE(QFile::exists(at("Album/sys.dat")));
  EXPECT_EQ(ImportCheck::groupOf("form2"), ImportCheck::Group::Edit);
  EXPECT_EQ(ImportCheck::groupOf("sound2"), ImportCheck::Group::Key);
  EXPECT_EQ(ImportCheck::groupOf("Sound"), ImportCheck::Group::None);
  EXPECT_EQ(check.importForEdit("Form", at("Album2/x.bmp")), at("Album2/x.bmp"));
}

TEST_F(ImportCheckTest, EditKinds) {
  file("Album2/song.mp3", "song");
  file("Album2/shape.jpg", "rim");
  ImportCheck check(album());
  // Inside: the edit keeps the full path.
  EXPECT_EQ(check.importForEdit("form", at("Album/data/pic/p3.bmp")), at("Album/data/pic/p3.bmp"));
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
  // Outside, declined: empty.
  EXPECT_EQ(check.importForEdit("music", at("Album2/song.mp3")), "");
  // Outside, copied: the copy's full path; "rimform" always defaults to bmp.
  fakes.pickers->files.push_back(at("Album/data/rim"));
  EXPECT_EQ(check.importForEdit("rimform", at("Album2/shape.jpg")), at("Album/data/rim.bmp"));
  EXPECT_EQ(work.read("\\Album\\data\\rim.bmp"), "rim");
  EXPECT_EQ(fakes.pickers->filters,
            (QStringList{"Sound file (*.wav *.mp3 *.mid)|*.*", "Bmp file (*.bmp)|*.*"}));
}

TEST(ImportCheckDefaultExt, RowsByKindAndTheLastRunOtherwise) {
  EXPECT_EQ(ImportCheck::defaultExtFor("avi", "/x/clip.MPG"), "mpg");
  EXPECT_EQ(ImportCheck::defaultExtFor("picture", "/x/a.gif"), "gif");
  EXPECT_EQ(ImportCheck::defaultExtFor("picture", "/x/a.png"), "gif");  // no row: kept
  EXPECT_EQ(ImportCheck::defaultExtFor("page", "/x/a"), "gif");
  EXPECT_EQ(ImportCheck::defaultExtFor("rimform", "/x/a.jpg"), "bmp");
  EXPECT_EQ(ImportCheck::defaultExtFor("sound", "/x/a.Wav"), "wav");
  EXPECT_EQ(ImportCheck::filterOf("avi"), "Avi file (*.avi *.mpg)|*.*");
  EXPECT_EQ(ImportCheck::filterOf("page"), "Picture file (*.bmp *.jpg)|*.*");
}

TEST_F(ImportCheckTest, CopyNeverTruncatesTheSource) {
  file("Album2/a.bmp", "source bytes");
  // The target is the source itself: nothing is copied, the source stays whole.
  EXPECT_TRUE(ImportCheck::copyFile(at("Album2/a.bmp"), at("Album2/../Album2/a.bmp")));
  EXPECT_EQ(work.read("\\Album2\\a.bmp"), "source bytes");
  // An existing target is replaced whole.
  file("Album/data/old.bmp", "a much longer old content");
  EXPECT_TRUE(ImportCheck::copyFile(at("Album2/a.bmp"), at("Album/data/old.bmp")));
  EXPECT_EQ(work.read("\\Album\\data\\old.bmp"), "source bytes");
  // No temporary files are left beside the target.
  EXPECT_EQ(QDir(at("Album/data")).entryList(QDir::Files), QStringList{"old.bmp"});
  // A source that cannot be opened is an error, and no target appears.
  EXPECT_THROW(ImportCheck::copyFile(at("Album2/none.bmp"), at("Album/data/new.bmp")), Error);
  EXPECT_FALSE(QFile::exists(at("Album/data/new.bmp")));
}

// TForm3.Button9Click: the routine button as the picker commands call it.
class MainWindowImportTest : public ImportCheckTest {
 protected:
  QTemporaryDir config;
  void SetUp() override {
    ImportCheckTest::SetUp();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    work.writeIni("\\Album\\sys.dat", {{"sys", "keep", "false"}});
    qputenv("TESSALY_ALBUM", album().toLocal8Bit());
    Form1 = new TForm1();
    Form3 = new TForm3();
    Form5 = new TForm5();
    OpenProjectIni(at("Album/sys.dat"));
  }
  void TearDown() override {
    ProjectIni.reset();
    delete Form5;
    Form5 = nullptr;
    delete Form3;
    Form3 = nullptr;
    delete Form1;
    Form1 = nullptr;
    qunsetenv("TESSALY_ALBUM");
  }
};

TEST_F(MainWindowImportTest, KeyKindWritesThroughTheProjectFile) {
  ASSERT_EQ(Form1->Edit1->text(), album());
  Form3->Edit10->setText("picture");
  Form3->Edit9->setText("closeforbutton");
  PickedFileName = at("Album/data/pic/p3.bmp");
  Form3->Button9Click();
  EXPECT_EQ(IniFile(at("Album/sys.dat")).ReadString("closeforbutton", "picture", "?"),
            "\\data\\pic\\p3.bmp");
  // Another letter case is no kind: nothing is written.
  Form3->Edit10->setText("Picture");
  Form3->Edit9->setText("htm");
  Form3->Button9Click();
  EXPECT_FALSE(IniFile(at("Album/sys.dat")).ValueExists("htm", "picture"));
}

TEST_F(MainWindowImportTest, EditKindUsesTheDialogsHiddenEdit) {
  // The window settings dialog's hidden edit (made here while the dialog lacks it).
  Edit* edit31 = Form5->findChild<Edit*>("Edit31");
  if (!edit31) edit31 = new Edit(Form5, "Edit31");
  file("Album2/start.jpg", "start");
  fakes.pickers->files.push_back(at("Album/data/start.jpg"));
  Form3->Edit10->setText("form");
  edit31->setText(at("Album2/start.jpg"));
  Form3->Button9Click();
  EXPECT_EQ(edit31->text(), at("Album/data/start.jpg"));
  EXPECT_EQ(work.read("\\Album\\data\\start.jpg"), "start");
}

}  // namespace import_check_test
