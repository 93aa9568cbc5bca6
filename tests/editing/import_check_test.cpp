#include "editing/import_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/start_window.h"
#include "dialogs/window_settings_window.h"
#include "platform/edit.h"
#include "platform/error.h"
#include "platform/ini_file.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"

namespace {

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

TEST_F(ImportCheckTest, CdAlbumStoresFullPathsInBackslashForm) {
  file("Elsewhere/show/a.jpg");
  const ImportCheck cd{QString()};
  QString expected = at("Elsewhere/show/a.jpg");
  expected.replace('/', '\\');
  EXPECT_EQ(cd.storedForm(at("Elsewhere/show/a.jpg")), expected);
  EXPECT_EQ(cd.storedForm(at("Elsewhere/show/none.jpg")), "");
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
  // The user types a name without extension: the dialog's default extension follows the source.
  fakes.pickers->files.push_back(at("Album/data/pic/copy"));
  EXPECT_EQ(check.importToKey(project, "picture2", "spicture1", at("Album2/a.JPG")),
            "\\data\\pic\\copy.jpg");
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

}  // namespace
