// Program entry, folders and modes.
#include <QFile>
#include <QFileSystemModel>

#include "app_fixture.h"
#include "designer/new_album_template.h"
#include "support/waits.h"

namespace start_test {

TEST_F(AppTest, EmptyAlbumFolderGetsTheNewProjectTemplateAndDesigns) {
  // The folder must hold no project file yet, since one already there would be opened instead and
  // the template comparison below would prove nothing.
  ASSERT_FALSE(QFile::exists(album.path("\\sys.dat")));
  createAndStart();
  ASSERT_TRUE(QFile::exists(album.path("\\sys.dat")));
  // The new project template: every palette family free.
  EXPECT_EQ(AlbumFixture::fromGbk(album.read("\\sys.dat")).split("\r\n", Qt::SkipEmptyParts),
            NewAlbumTemplate::lines(false));
  EXPECT_EQ(Form1->Edit1->text(), album.root());
  EXPECT_EQ(Form1->Edit4->text(), album.root());
  EXPECT_EQ(Form1->Edit2->text(), "\\sys.dat");
  EXPECT_EQ(StartSequence(*Form1).mode(), StartMode::Design);
  EXPECT_FALSE(CdAlbum);
  // Edit1 and this length go together: an album on disk has its root in the one and the length of
  // that root in the other, while the CD album test below expects an empty text and 0.
  EXPECT_EQ(SkinBaseFolderLength, album.root().size());
  EXPECT_EQ(Form1->Timer1->interval(), 18000);
  EXPECT_TRUE(Form1->Timer2->enabled());
  EXPECT_TRUE(Form1->Image7->isVisibleTo(Form1));
  EXPECT_FALSE(Form1->Image1->isVisibleTo(Form1));

  // endStart() has to hide the start window, stop its Timer1 and bring up the design windows in
  // one go.
  endStart();
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_TRUE(Form7->isVisible());
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_TRUE(Form2->isVisible());
  EXPECT_FALSE(Form2->isEnabled());  // the background takes no input
  EXPECT_FALSE(Form1->isVisible());
  EXPECT_FALSE(Form1->Timer1->enabled());
}

TEST_F(AppTest, FileArgumentOpensOnlyTheViewer) {
  create({"/tmp/a.jpg", "/tmp/b.jpg"});
  EXPECT_EQ(Form1->Edit5->text(), "/tmp/a.jpg");  // only the first counts
  EXPECT_EQ(ViewerFile, "/tmp/a.jpg");
  // A picture given on the command line opens no project, so the pointer stays null; the check for
  // sys.dat after the start confirms that none was made either.
  EXPECT_FALSE(MainSysIni);
  Form1->show();  // as the entry does: the first show runs the start
  ASSERT_TRUE(QTest::qWaitFor([] { return Form1->started(); }, kWaitMs));
  EXPECT_FALSE(QFile::exists(album.path("\\sys.dat")));
  EXPECT_TRUE(Form27->isVisible());
  EXPECT_FALSE(Form1->isVisible());
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_EQ(StartSequence(*Form1).mode(), StartMode::Viewer);
  // Windows not shown read no folders (a file-system model starts a thread
  // that reads and watches them).
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) {
      EXPECT_TRUE(window->findChildren<QFileSystemModel*>().isEmpty()) << window->objectName().toStdString();
    }
  }
  // In the album modes this call brings up Form3; after a file argument it must leave the album
  // windows hidden.
  endStart();
  EXPECT_FALSE(Form1->Timer1->enabled());
  EXPECT_FALSE(Form3->isVisible());
  EXPECT_FALSE(Form6->isVisible());
  // Closing the viewer ends the program.
  Form27->Close();
  EXPECT_EQ(programEnds(), 1);
}

TEST_F(AppTest, ViewerMusicSettingsComeFromThePerUserValues) {
  QTemporaryDir music;
  struct Row {
    int play;      // -1: missing
    bool folder;   // `song` names an existing folder
    bool viewer;   // a file on the command line
    const char* caption;
    bool musicStarts;
  };
  // Music starts only when three things meet: play is not 0, the song folder exists and a file was
  // given. Row one has all of them, a missing play (-1) counting as on; each later row takes away
  // one: the file, the play value, then the folder.
  const Row rows[] = {{-1, true, true, "||", true},
                      {1, true, false, "||", false},
                      {0, true, true, "|>", false},
                      {1, false, true, "||", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.play);
    QTemporaryDir rowConfig;
    // A fresh settings folder for each row, set before the first write. Otherwise the values of
    // one row would still be there for the next.
    qputenv("XDG_CONFIG_HOME", rowConfig.path().toLocal8Bit());
    if (row.play >= 0) setPref("play", row.play);
    setPref("song2", 1);
    {
      // The inner scope destroys prefs before createAndStart() makes the forms that depend on
      // these values.
      UserPrefs prefs;
      ASSERT_TRUE(prefs.OpenKey());
      prefs.WriteString("song", row.folder ? music.path() : QStringLiteral("none"));
    }
    createAndStart(row.viewer ? QStringList{"/tmp/p.jpg"} : QStringList{});
    EXPECT_EQ(Form39->FlatSpeedButton7->caption(), row.caption);
    EXPECT_TRUE(Form37->XP_CheckBox1->isChecked());
    EXPECT_TRUE(Form37->DirectoryListBox1->isEnabled());
    EXPECT_EQ(Form37->MusicFolder(), row.folder ? music.path() : QString());
    EXPECT_EQ(Form37->Timer1->enabled(), row.musicStarts);
    EXPECT_EQ(BrowserSongIndex, -1);  // no svk2
    // The next row makes its own forms, which must read that row's settings and not go on with
    // these.
    DestroyForms();
  }
}

TEST_F(AppTest, ModeTableOfKeep) {
  struct Row {
    const char* keep;  // nullptr: missing
    StartMode mode;
  };
  // The value is compared exactly: "True" is not "true" and lands in Other together with "err",
  // while a missing key means the same as "false".
  const Row rows[] = {{"true", StartMode::Play},
                      {"false", StartMode::Design},
                      {nullptr, StartMode::Design},
                      {"True", StartMode::Other},
                      {"err", StartMode::Other}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.keep ? row.keep : "(missing)");
    AlbumFixture rowAlbum;
    qputenv("TESSALY_ALBUM", rowAlbum.root().toLocal8Bit());
    // Without keep some other row is still written, so that the project file exists and lacks just
    // this key. An empty folder would take the template path instead.
    if (row.keep)
      rowAlbum.writeProject({{"sys", "keep", row.keep}});
    else
      rowAlbum.writeProject({{"form3", "color", "0"}});
    createAndStart();
    EXPECT_EQ(StartSequence(*Form1).mode(), row.mode);
    switch (row.mode) {
      case StartMode::Play:
        EXPECT_EQ(Form1->Timer1->interval(), 3000);  // [form1] timer1 default
        EXPECT_FALSE(Form1->Timer2->enabled());
        break;
      case StartMode::Design:
        EXPECT_EQ(Form1->Timer1->interval(), 18000);
        EXPECT_TRUE(Form1->Timer2->enabled());
        break;
      default:
        // No set-up: the start window stays off the screen for 5000 ms.
        EXPECT_EQ(Form1->Timer1->interval(), 5000);
        EXPECT_FALSE(Form1->Timer2->enabled());
        EXPECT_EQ(Form1->Top(), -800);
        break;
    }
    EXPECT_FALSE(Form3->isVisible());
    endStart();
    EXPECT_TRUE(Form3->isVisible());
    // Form3 appears after the start in each of the five rows, but Form6 and Form7 belong to Design
    // alone.
    EXPECT_EQ(Form6->isVisible(), row.mode == StartMode::Design);
    EXPECT_EQ(Form7->isVisible(), row.mode == StartMode::Design);
    DestroyForms();
  }
}

TEST_F(AppTest, CdAlbumUsesPathsAsWritten) {
  album.writeProject({{"sys", "cdrom", "1"}, {"sys", "keep", "true"}});
  createAndStart();
  EXPECT_TRUE(CdAlbum);
  EXPECT_EQ(Form1->Edit1->text(), "");
  EXPECT_EQ(Form1->Edit4->text(), album.root());
  EXPECT_EQ(SkinBaseFolderLength, 0);
  // Both sides are made canonical because the loader may hold the path in another spelling; what
  // counts is that they are the same file.
  EXPECT_EQ(QFileInfo(LoaderIni->FileName()).canonicalFilePath(),
            QFileInfo(album.path("\\sys.dat")).canonicalFilePath());
}

TEST_F(AppTest, TheStartSequenceRunsOncePerStart) {
  createAndStart();
  // The set-up steps are ticked by hand, in the order of their numbers, rather than waited for.
  // After Timer12 the Timer1 interval has gone from the 18000 of Design to 3000.
  for (auto tick : {&TForm1::Timer2Timer, &TForm1::Timer3Timer, &TForm1::Timer4Timer, &TForm1::Timer5Timer,
                    &TForm1::Timer6Timer, &TForm1::Timer7Timer, &TForm1::Timer8Timer, &TForm1::Timer9Timer,
                    &TForm1::Timer10Timer, &TForm1::Timer11Timer, &TForm1::Timer12Timer})
    (Form1->*tick)();
  ASSERT_EQ(Form1->Timer1->interval(), 3000);
  // Later activations (Qt sends many) run nothing again.
  Form1->FormActivate();
  // The direct call and the event are two ways into the same handler. A second set-up would show
  // as an interval of 18000 again and a running Timer2.
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(Form1, &activate);
  EXPECT_EQ(Form1->Timer1->interval(), 3000);
  EXPECT_FALSE(Form1->Timer2->enabled());
}

}  // namespace start_test
