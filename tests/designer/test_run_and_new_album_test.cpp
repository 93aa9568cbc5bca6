// "运行", "完成", "新建" and the new album's purge.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include "album_files/album_move.h"
#include "album_files/album_path.h"
#include "builder/output_window.h"
#include "designer/album_purge.h"
#include "designer/designer_fixture.h"
#include "designer/new_album_template.h"
#include "designer/new_album_window.h"
#include "designer/palette_allocation.h"
#include "support/real_input.h"

namespace test_run_and_new_album_test {

// Shared setup for the run, finish and new album tests. Tests call begin() where the palette tests
// call start().
class TestRunTest : public DesignerTest {
 protected:
  void begin(IniRows rows = {}) {
    start(std::move(rows));
    windows.add(Form34, Form36);
    // The purge timer ticks every millisecond; a real click can let it run before
    // the test looks. The tests tick it themselves, so its own clock stays far off.
    Form6->Timer4->setInterval(3600 * 1000);
  }
  // QFileInfo::exists follows symbolic links, so for a link this answers whether its target
  // exists.
  bool exists(const QString& stored) const { return QFileInfo::exists(album.path(stored)); }
  // Runs the purge timer as its ticks would, at most `ticks` steps.
  void tick(int ticks) {
    // Stops as soon as the timer is off, so a test may pass more ticks than there are files
    // without triggering a second restart.
    for (int i = 0; i < ticks && Form6->Timer4->enabled(); ++i) Form6->Timer4Timer();
  }
};

TEST_F(TestRunTest, RunMarksTheProjectAndStartsTheProgramAgain) {
  struct Case {
    int top, left, storedTop;
  };
  // A Top of 140 is stored unchanged, while -5 is stored as -65.
  for (const Case& c : {Case{140, 60, 140}, Case{-5, 30, -65}}) {
    SCOPED_TRACE(c.top);
    begin();
    QSignalSpy ends(Form1, &TForm1::programEnds);
    Form6->SetTop(c.top);
    Form6->SetLeft(c.left);
    Form6->N25Click();
    EXPECT_EQ(value("form6", "top"), QString::number(c.storedTop));
    EXPECT_EQ(value("form6", "left"), QString::number(c.left));
    EXPECT_EQ(value("sys", "keep"), "true");
    EXPECT_EQ(value("sys", "tryrun"), "true");
    EXPECT_EQ(value("sys", "newtryrun"), "false");
    // One relaunch, with an empty argument list.
    EXPECT_EQ(fakes.shell->relaunches, QList<QStringList>{QStringList()});
    EXPECT_EQ(ends.size(), 1);
    // The recorded relaunches outlast windows.clear(), so they are emptied for the next case.
    fakes.shell->relaunches.clear();
    windows.clear();
  }
}

TEST_F(TestRunTest, FailedRelaunchKeepsTheDesigner) {
  begin();
  QSignalSpy ends(Form1, &TForm1::programEnds);
  Form6->show();
  fakes.shell->relaunchWorks = false;
  Form6->N25Click();
  // A successful run leaves keep and tryrun "true"; after a failed relaunch all three marks must
  // read "false".
  for (const char* key : {"keep", "tryrun", "newtryrun"}) EXPECT_EQ(value("sys", key), "false") << key;
  ASSERT_EQ(fakes.messages->shown.size(), 1);
  EXPECT_TRUE(fakes.messages->shown[0].contains("相册无法运行"));
  EXPECT_TRUE(fakes.messages->shown[0].contains(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
  // The program must not end when its replacement did not start.
  EXPECT_EQ(ends.size(), 0);
  EXPECT_FALSE(Form6->isHidden());
}

TEST_F(TestRunTest, FinishShowsTheOutputDialogOverDisabledWindows) {
  begin();
  Form3->show();
  Form6->show();
  Form7->show();
  Form6->N24Click();
  EXPECT_TRUE(Form34->isVisible());
  EXPECT_FALSE(Form3->isEnabled());
  // Form29 is disabled too, although this test never shows it.
  EXPECT_FALSE(Form29->isEnabled());
  EXPECT_TRUE(Form6->isHidden());
  EXPECT_TRUE(Form7->isHidden());
}

TEST_F(TestRunTest, TemplatesFreeEveryPaletteFamily) {
  begin();
  const QStringList disk = NewAlbumTemplate::lines(false);
  const QStringList cd = NewAlbumTemplate::lines(true);
  EXPECT_EQ(Form1->Memo1->lines(), disk);
  EXPECT_EQ(Form1->Memo2->lines(), cd);
  QStringList withoutCdrom = cd;
  // Working on a copy, this drops the one line in which the CD template may differ; the rest must
  // match the hard disk template in content and order.
  withoutCdrom.removeOne("cdrom=1");
  EXPECT_EQ(withoutCdrom, disk);
  // Written as the project file, the palette finds member 1 free everywhere.
  NewAlbumTemplate::write(disk, album.path("\\sys.dat"));
  EXPECT_TRUE(album.read("\\sys.dat").startsWith("[sys]\r\nkeep=false\r\n[sbutton1]\r\nvisible=false\r\n"));
  const IniFile ini(album.path("\\sys.dat"));
  using ControlFamilies::Kind;
  // A result of 1 needs member 1 and all members after it to be free, so a template lacking a
  // `visible` line for some member would fail here.
  for (Kind kind : {Kind::MainButton, Kind::SubButton, Kind::MainTitle, Kind::SubTitle, Kind::MainPicture,
                    Kind::SubPicture, Kind::DecorationPicture, Kind::Frame})
    EXPECT_EQ(PaletteAllocation::freeSlot(ini, kind), 1) << ControlFamilies::family(kind).prefix;
}

TEST_F(TestRunTest, NewHardDiskAlbumPurgesOnlyTheDataTextsAndRestarts) {
  // A placed button in the old project shows later that the file was really replaced, since it
  // then reads "false".
  begin({{"sbutton1", "visible", "true"}});
  album.writeText("\\DATA\\a.txt", "link");
  album.writeText("\\DATA\\B.INI", "[x]");
  album.writePicture("\\DATA\\c.jpg", QSize(2, 2), Qt::red);
  album.writeText("\\DATA\\sub\\d.txt", "keep");
  AlbumFixture outside;
  outside.writeText("\\target.txt", "not the album's");
  // The link has a .txt name inside DATA but its target lies in another folder, so the purge has
  // to remove the link and leave the target.
  ASSERT_TRUE(QFile::link(outside.path("\\target.txt"), album.path("\\DATA\\link.txt")));
  QSignalSpy ends(Form1, &TForm1::programEnds);

  Form3->show();
  Form6->show();
  Form6->N23Click();
  ASSERT_TRUE(Form36->isVisible());
  EXPECT_TRUE(Form6->isHidden());
  EXPECT_FALSE(Form3->isEnabled());
  EXPECT_TRUE(Form36->RadioButton2->isChecked());
  EXPECT_TRUE(Form36->CheckBox1->isChecked());
  RealInput::click(Form36->Image1);
  EXPECT_TRUE(Form36->RadioButton1->isChecked());
  // The question is asked during the click, so its answer must be queued beforehand.
  fakes.messages->answers = {MessageService::AnswerNo};
  RealInput::click(Form36->BitBtn1);

  EXPECT_EQ(fakes.messages->shown,
            QStringList{"此操作会使你丢失现有的介面，\n建议您先保存介面再进行此操作！\n您是否保存当前介面？"});
  EXPECT_EQ(fakes.messages->captions, QStringList{"信息"});
  EXPECT_EQ(value("sys", "keep"), "false");
  EXPECT_EQ(value("sys", "cdrom"), "<none>");
  EXPECT_EQ(value("sbutton1", "visible"), "false");
  EXPECT_EQ(PaletteAllocation::freeSlot(IniFile(album.path("\\sys.dat")), ControlFamilies::Kind::MainButton), 1);
  EXPECT_TRUE(Form6->Timer4->enabled());
  EXPECT_FALSE(Form6->isEnabled());
  // a.txt, B.INI and link.txt are counted, so the extension's case does not matter. c.jpg has
  // another extension and d.txt sits in a subfolder, so neither counts.
  EXPECT_EQ(PurgeCount, 3);
  tick(3);
  EXPECT_FALSE(exists("\\DATA\\a.txt"));
  EXPECT_FALSE(exists("\\DATA\\B.INI"));
  // Asks about the link itself, because exists() would look through it at the target.
  EXPECT_FALSE(QFileInfo(album.path("\\DATA\\link.txt")).isSymLink());
  EXPECT_TRUE(exists("\\DATA\\c.jpg"));
  EXPECT_TRUE(exists("\\DATA\\sub\\d.txt"));
  EXPECT_TRUE(QFileInfo::exists(outside.path("\\target.txt")));
  EXPECT_TRUE(fakes.shell->relaunches.isEmpty());  // three files, then the restart
  // A tick removes one file, and the restart takes a tick of its own: three files need four ticks.
  tick(1);
  EXPECT_FALSE(Form6->Timer4->enabled());
  EXPECT_EQ(fakes.shell->relaunches.size(), 1);
  EXPECT_EQ(ends.size(), 1);
}

TEST_F(TestRunTest, CancelOrNoSaveKeepsTheOldAlbum) {
  begin({{"form3", "color", "255"}});
  album.writeText("\\DATA\\a.txt", "link");
  Form6->N23Click();
  // Taken after the dialog opens, so the comparison covers just what its button does.
  const QByteArray project = album.read("\\sys.dat");
  // Cancel; Yes with the save dialog cancelled; Yes and No over an existing file.
  album.writeIni("\\old.dat", {{"sys", "keep", "true"}});
  const QByteArray old = album.read("\\old.dat");
  // Four answers serve three clicks: Cancel ends the first, Yes without a picked file ends the
  // second, and the third uses Yes and then No to overwriting old.dat.
  fakes.messages->answers = {MessageService::AnswerCancel, MessageService::AnswerYes,
                             MessageService::AnswerYes, MessageService::AnswerNo};
  Form36->BitBtn1Click();
  Form36->BitBtn1Click();
  fakes.pickers->files = {album.path("\\old.dat")};
  Form36->BitBtn1Click();
  EXPECT_EQ(album.read("\\sys.dat"), project);
  EXPECT_EQ(album.read("\\old.dat"), old);
  EXPECT_TRUE(exists("\\DATA\\a.txt"));
  EXPECT_FALSE(Form6->Timer4->enabled());
  EXPECT_TRUE(fakes.shell->relaunches.isEmpty());
  EXPECT_TRUE(Form36->isVisible());

  // "取  消" closes the dialog and gives the designer back.
  Form6->SetTop(-5);
  RealInput::click(Form36->BitBtn2);
  EXPECT_FALSE(Form36->isVisible());
  // Closing the dialog moves a designer at -5 to -63, which differs from the -65 that a test run
  // stores for the same position.
  EXPECT_EQ(Form6->Top(), -63);
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_FALSE(Form6->isHidden());
}

TEST_F(TestRunTest, SavedInterfaceGoesOnToTheNewCdAlbum) {
  begin();
  QSignalSpy ends(Form1, &TForm1::programEnds);
  Form6->N23Click();
  Form36->Image1Click();
  Form36->Image2Click();
  EXPECT_TRUE(Form36->RadioButton2->isChecked());
  EXPECT_FALSE(Form36->RadioButton1->isChecked());
  // With the box unchecked there is no purge, so the restart happens within the button click and
  // no timer tick is needed.
  Form36->CheckBox1->setChecked(false);
  fakes.messages->answers = {MessageService::AnswerYes};
  fakes.pickers->files = {album.path("\\mine.dat")};
  fakes.shell->relaunchWorks = false;
  Form36->BitBtn1Click();
  // The saved copy is marked keep=true, while the new project that replaces sys.dat starts with
  // keep=false.
  EXPECT_EQ(IniFile(album.path("\\mine.dat")).ReadString("sys", "keep", "?"), "true");
  EXPECT_EQ(value("sys", "cdrom"), "1");
  EXPECT_EQ(value("sys", "keep"), "false");
  EXPECT_EQ(fakes.shell->relaunches.size(), 1);
  ASSERT_FALSE(fakes.messages->shown.isEmpty());
  EXPECT_TRUE(fakes.messages->shown.last().contains(NewAlbumTemplate::restartFailedText()));
  EXPECT_TRUE(fakes.messages->shown.last().contains(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
  // Unlike a failed test run, a failed restart here still ends the program, because the old
  // project has already been replaced.
  EXPECT_EQ(ends.size(), 1);
}

TEST_F(TestRunTest, DataLeadingOutsideTheAlbumIsNotPurged) {
  begin();
  AlbumFixture outside;
  outside.writeText("\\a.txt", "someone else's");
  // The whole DATA folder is a link to another place, so deleting its texts would delete files
  // that do not belong to the album.
  ASSERT_TRUE(QFile::link(outside.root(), album.path("\\DATA")));
  Form6->N23Click();
  fakes.messages->answers = {MessageService::AnswerNo};
  Form36->BitBtn1Click();
  EXPECT_TRUE(fakes.messages->shown.contains(AlbumPurge::outsideMessage()));
  tick(5);
  EXPECT_TRUE(QFileInfo::exists(outside.path("\\a.txt")));
  // Refusing the purge does not hold up the new album: the restart still follows.
  EXPECT_EQ(fakes.shell->relaunches.size(), 1);
}

// The album folder moved while the designer runs, a fresh copy put at its
// old name: "新建" purges the data texts of the album the designer opened;
// the fresh copy keeps its own.
TEST_F(TestRunTest, NewAlbumPurgesTheMovedAlbumNotTheFolderAtItsOldName) {
  begin();
  album.writeText("\\DATA\\a.txt", "link");
  album.writeText("\\DATA\\b.ini", "[x]");
  album.writePicture("\\DATA\\c.jpg", QSize(2, 2), Qt::red);
  // Set before the rename, so that the designer is tied to the folder it opened rather than to
  // whatever later bears that name.
  AlbumPath::setAlbumFolder(album.root());
  const QString moved = album.root() + "-moved";
  ASSERT_TRUE(QDir().rename(album.root(), moved));
  // The fixture's paths still use the old name, so these writes build the fresh copy there.
  album.writeIni("\\sys.dat", {{"sys", "keep", "false"}});
  album.writeText("\\DATA\\fresh.txt", "fresh");
  album.writeText("\\DATA\\a.txt", "fresh link");
  const QByteArray freshProject = album.read("\\sys.dat");
  Form6->N23Click();
  fakes.messages->answers = {MessageService::AnswerNo};
  Form36->BitBtn1Click();
  // Counts a.txt and b.ini of the moved album. The fresh folder also holds two texts, so the
  // directory listings below are what tell the two apart.
  EXPECT_EQ(PurgeCount, 2);
  tick(5);
  EXPECT_EQ(QDir(moved + "/DATA").entryList(QDir::Files), QStringList{"c.jpg"});
  EXPECT_EQ(QDir(album.path("\\DATA")).entryList(QDir::Files), (QStringList{"a.txt", "fresh.txt"}));
  EXPECT_EQ(album.read("\\sys.dat"), freshProject);
  EXPECT_EQ(fakes.shell->relaunches.size(), 1);
  // Lets queued events run before the notice about the move is counted; it must appear exactly
  // once.
  QCoreApplication::processEvents();
  EXPECT_EQ(fakes.messages->shown.count(AlbumMove::movedText(QFileInfo(moved).canonicalFilePath())), 1);
  // The album folder is global state and would otherwise carry over into later tests.
  AlbumPath::setAlbumFolder(QString());
  QDir(moved).removeRecursively();
}

TEST_F(TestRunTest, EmptyDataRestartsOnTheFirstTick) {
  begin();
  Form6->N23Click();
  fakes.messages->answers = {MessageService::AnswerNo};
  Form36->BitBtn1Click();
  EXPECT_EQ(PurgeCount, 0);
  // With nothing to delete, the first tick is already the one that restarts.
  Form6->Timer4Timer();
  EXPECT_EQ(fakes.shell->relaunches.size(), 1);
  EXPECT_FALSE(Form6->Timer4->enabled());
}

}  // namespace test_run_and_new_album_test
