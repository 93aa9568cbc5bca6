// The output dialog and the progress window driven as the user drives them:
// "完成" opens the dialog over the disabled album windows, "保  存" is clicked,
// and the event loop runs until the progress window closes.
#include <gtest/gtest.h>

#include "qt_print.h"
#include <sys/stat.h>

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "album_files/ini_file.h"
#include "album_files/readable_file.h"
#include "app/start_window.h"
#include "builder/build_environment.h"
#include "builder/build_marker.h"
#include "builder/copy_engine_window.h"
#include "builder/output_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/music_window.h"
#include "platform/directory_list_box.h"
#include "platform/speed_button.h"
#include "player/main_window.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/test_windows.h"
#include "support/waits.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

namespace builder_windows_test {

QStringList entriesOf(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) found << it.next();
  return found;
}

class BuilderWindowsTest : public ::testing::Test {
 protected:
  FakeServices fakes;
  QTemporaryDir config;
  AlbumFixture album{"album"};
  QTemporaryDir outDir;
  QString out;
  QString player;
  TestWindows windows;
  int ends = 0;

  // A design-mode album with one shown sound and the hand cursor.
  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    out = QDir::cleanPath(outDir.path());
    album.writeProject({{"sys", "keep", "false"},
                        {"picture7", "visible", "true"},
                        {"picture7", "sound", "\\snd\\s7.wav"}});
    album.writeWav("\\snd\\s7.wav");
    album.writeFile("\\hand1.cur", "cursor");
    album.writeFile("\\bak.dat", "undo");
    QFile p(album.parent() + "/player.bin");
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("\x7f" "ELF our player");
    p.close();
    player = p.fileName();
    BuildEnvironment::setPlayerSource(player);
    qputenv("TESSALY_ALBUM", album.root().toLocal8Bit());
    windows.add(Form1, Form3, Form6, Form7, Form14, Form15, Form18, Form29, Form33, Form34);
    QObject::connect(Form1, &TForm1::programEnds, [this] { ++ends; });
  }

  void TearDown() override {
    windows.clear();
    qunsetenv("TESSALY_ALBUM");
    BuildEnvironment::setPlayerSource({});
    BuildEnvironment::setFreeBytes(nullptr);
    BuildEnvironment::setCopyWatch(nullptr);
  }

  // "完成": the album windows disabled, the designer and palette hidden, the dialog shown.
  void finish(const QString& folder) {
    // The designer bar (no frame) slid out.
    Form6->SetBorderStyle(Form::bsNone);
    Form6->Show();
    Form6->SetTop(-5);
    Form3->setEnabled(false);
    Form29->setEnabled(false);
    Form6->hide();
    Form7->hide();
    Form14->setEnabled(false);
    Form15->setEnabled(false);
    Form34->Show();
    Form34->DirectoryListBox1->SetDirectory(folder);
  }

  void typeName(const QString& name) {
    QLineEdit* line = Form34->Edit1->lineEdit();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, name);
  }

  void clickSave() { QTest::mouseClick(Form34->Button1, Qt::LeftButton); }

  // Clicks "保  存" and runs the event loop until the progress window closes.
  bool build(MessageService::Answer answer = MessageService::AnswerNo) {
    fakes.messages->answers.push_back(answer);
    clickSave();
    if (!Form33->isVisible()) return false;
    return QTest::qWaitFor([] { return !Form33->isVisible(); }, 30000);
  }

  void expectDesignerBack() {
    EXPECT_TRUE(Form3->isEnabled());
    EXPECT_TRUE(Form14->isEnabled());
    EXPECT_TRUE(Form15->isEnabled());
    EXPECT_TRUE(Form29->isEnabled());
    EXPECT_TRUE(Form6->isVisible());
    EXPECT_TRUE(Form7->isVisible());
    EXPECT_EQ(Form6->Top(), -63);
    EXPECT_FALSE(Form34->isVisible());
    EXPECT_FALSE(Form33->isVisible());
  }
};

TEST_F(BuilderWindowsTest, BuildMakesAFolderThatPlaysAndGivesTheDesignerBack) {
  QFile old(out + "/Seasons.exe");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older player");
  old.close();
  const QByteArray project = album.read("\\sys.dat");
  finish(out);
  typeName("Seasons");
  ASSERT_TRUE(build(MessageService::AnswerNo));

  EXPECT_EQ(IniFile(out + "/sys.dat", IniFile::Place::Chosen).ReadString("sys", "keep", ""), "true");
  EXPECT_EQ(album.read("\\sys.dat"), project);
  EXPECT_EQ(fileBytes(out + "/snd/s7.wav"), album.read("\\snd\\s7.wav"));
  EXPECT_EQ(fileBytes(out + "/hand1.cur"), "cursor");
  EXPECT_FALSE(QFileInfo::exists(out + "/bak.dat"));
  EXPECT_EQ(fileBytes(out + "/Seasons.exe"), fileBytes(player));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(out + "/Seasons.exe").constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_FALSE(QFileInfo::exists(out + "/Autorun.inf"));

  const QStringList& shown = fakes.messages->shown;
  ASSERT_GE(shown.size(), 2);
  EXPECT_EQ(shown[shown.size() - 2], "文件处理完毕！");
  EXPECT_EQ(shown.last(), "是否关闭本软件运行刚完成的电子相册？");
  EXPECT_EQ(fakes.messages->captions.last(), "信息");
  EXPECT_GE(fakes.messages->beeps, 1);
  EXPECT_TRUE(fakes.process->detached.isEmpty());
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(fakes.messages->errors.isEmpty());
  expectDesignerBack();
  EXPECT_EQ(Form33->Label3->caption(), "0");
  EXPECT_EQ(Form33->Label4->caption(), "0");
}

// A data folder that is a symbolic link out of the album: its files are left
// out, and the end names the folder and why instead of a plain "done".
TEST_F(BuilderWindowsTest, EndNamesADataFolderThatLeadsOut) {
  AlbumFixture elsewhere("elsewhere");
  elsewhere.writeFile("\\1b100001.txt", "text");
  elsewhere.writeIni("\\sbutton1.ini", {{"button", "line", "1"}, {"button1", "line1", "\\snd\\s7.wav"}});
  ASSERT_TRUE(QFile::link(elsewhere.root(), album.root() + "/DATA"));
  finish(out);
  typeName("Seasons");
  ASSERT_TRUE(build(MessageService::AnswerNo));
  const QStringList& shown = fakes.messages->shown;
  ASSERT_GE(shown.size(), 2);
  EXPECT_EQ(shown[shown.size() - 2],
            "文件处理完毕！\n" + TForm33::leftOutText({album.path("\\DATA") + "（" + ReadableFile::reason(EXDEV) + "）"}));
  EXPECT_FALSE(QFileInfo::exists(out + "/DATA"));
  EXPECT_EQ(fileBytes(out + "/snd/s7.wav"), album.read("\\snd\\s7.wav"));
  EXPECT_FALSE(BuildMarker::unfinished(out));
}

// An absolute link inside the album to a file in it (as a file manager makes
// one) is refused by the read rule: the build leaves it out, goes on and ends,
// and the end names it with why; the output is a finished album without it.
TEST_F(BuilderWindowsTest, AnAbsoluteLinkInsideTheAlbumIsLeftOutAndNamedAtTheEnd) {
  album.writeProject({{"sys", "keep", "false"},
                      {"picture7", "visible", "true"},
                      {"picture7", "sound", "\\snd\\s7.wav"},
                      {"picture8", "visible", "true"},
                      {"picture8", "sound", "\\snd\\linked.wav"}});
  const QString linked = album.path("\\snd\\linked.wav");
  ASSERT_TRUE(QFile::link(album.path("\\snd\\s7.wav"), linked));
  finish(out);
  typeName("Seasons");
  ASSERT_TRUE(build(MessageService::AnswerNo)) << "the copy window stayed open";
  const QStringList& shown = fakes.messages->shown;
  ASSERT_GE(shown.size(), 2);
  EXPECT_EQ(shown[shown.size() - 2],
            "文件处理完毕！\n" + TForm33::leftOutText({linked + "（" + ReadableFile::reason(EXDEV) + "）"}));
  EXPECT_TRUE(fakes.messages->errors.isEmpty()) << fakes.messages->errors.join('\n').toStdString();
  EXPECT_FALSE(QFileInfo::exists(out + "/snd/linked.wav"));
  EXPECT_EQ(fileBytes(out + "/snd/s7.wav"), album.read("\\snd\\s7.wav"));
  EXPECT_EQ(IniFile(out + "/sys.dat", IniFile::Place::Chosen).ReadString("sys", "keep", ""), "true");
  EXPECT_TRUE(QFileInfo::exists(out + "/Seasons.exe"));
  EXPECT_FALSE(BuildMarker::unfinished(out));
  expectDesignerBack();
}

// The start picture through a link loop, a changing picture that is a FIFO,
// a page picture that is missing and a sound that leads out of the album:
// the build goes on, and its end names each with why.
TEST_F(BuilderWindowsTest, EndNamesEveryFileLeftOutWithWhy) {
  album.writeProject({{"sys", "keep", "false"},
                      {"form1", "picture", "true"},
                      {"form1", "picline", "\\welcome.jpg"},
                      {"changeforpic", "visible", "true"},
                      {"changeforpic", "time", "3"},
                      {"changeforpic", "page1", "\\change1.jpg"},
                      {"changeforpic", "page2", "\\change2.jpg"},
                      {"changeforpic", "page3", "\\change3.jpg"},
                      {"picture7", "visible", "true"},
                      {"picture7", "sound", "\\snd\\s7.wav"},
                      {"picture7", "picture", "\\page7.jpg"},
                      {"picture8", "visible", "true"},
                      {"picture8", "sound", "\\snd\\out.wav"}});
  album.writeFile("\\change1.jpg", "1");
  album.writeFile("\\change2.jpg", "2");
  writeBytes(album.parent() + "/out.wav", "outside");
  ASSERT_TRUE(QFile::link("loop.jpg", album.path("\\welcome.jpg")));
  ASSERT_TRUE(QFile::link("welcome.jpg", album.path("\\loop.jpg")));
  ASSERT_TRUE(QFile::link("../../out.wav", album.path("\\snd\\out.wav")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(album.path("\\change3.jpg")).constData(), 0600), 0);
  finish(out);
  typeName("Seasons");
  ASSERT_TRUE(build(MessageService::AnswerNo)) << "the copy window stayed open";
  const QStringList& shown = fakes.messages->shown;
  ASSERT_GE(shown.size(), 2);
  const auto named = [&](const char* stored, LeftOut::Reason reason) {
    return album.path(stored) + "（" + TForm33::reasonText({album.path(stored), reason, 0}) + "）";
  };
  EXPECT_EQ(shown[shown.size() - 2], "文件处理完毕！\n" + TForm33::leftOutText({named("\\page7.jpg", LeftOut::Missing),
                                                                              named("\\snd\\out.wav", LeftOut::LinkOut),
                                                                              named("\\welcome.jpg", LeftOut::LinkLoop),
                                                                              named("\\change3.jpg", LeftOut::NotRegular)}));
  EXPECT_EQ(shown[shown.size() - 2].count("（"), 4);
  for (const LeftOut::Reason r : {LeftOut::Missing, LeftOut::LinkLoop, LeftOut::NotRegular, LeftOut::Outside, LeftOut::LinkOut})
    EXPECT_FALSE(TForm33::reasonText({QString(), r, 0}).isEmpty());
  EXPECT_EQ(fileBytes(out + "/change2.jpg"), "2");
  EXPECT_FALSE(QFileInfo::exists(out + "/change3.jpg"));
  EXPECT_EQ(fileBytes(album.parent() + "/out.wav"), "outside");
  EXPECT_TRUE(fakes.messages->errors.isEmpty()) << fakes.messages->errors.join('\n').toStdString();
  EXPECT_FALSE(BuildMarker::unfinished(out));
  expectDesignerBack();
}

TEST_F(BuilderWindowsTest, YesStartsTheNewAlbumAndEndsTheDesigner) {
  finish(out);
  typeName("Seasons");
  ASSERT_TRUE(build(MessageService::AnswerYes));
  ASSERT_EQ(fakes.process->detached.size(), 1);
  const FakeProcess::Call& call = fakes.process->detached.first();
  EXPECT_EQ(call.program, out + "/Seasons.exe");
  EXPECT_TRUE(call.args.isEmpty());
  EXPECT_EQ(call.workingFolder, out);
  EXPECT_EQ(call.unsetEnv, QStringList({"TESSALY_ALBUM"}));
  EXPECT_EQ(ends, 1);
}

TEST_F(BuilderWindowsTest, AutorunFileKeepsItsOtherLines) {
  IniFile existing(out + "/Autorun.inf", IniFile::Place::Chosen);
  existing.WriteString("autorun", "label", "Seasons");
  existing.WriteString("autorun", "open", "old.exe");
  finish(out);
  typeName("Seasons");
  QTest::mouseClick(Form34->CheckBox1, Qt::LeftButton);
  ASSERT_TRUE(Form34->CheckBox1->isChecked());
  ASSERT_TRUE(build());
  const IniFile inf(out + "/Autorun.inf", IniFile::Place::Chosen);
  EXPECT_EQ(inf.ReadString("autorun", "open", ""), "Seasons.exe");
  EXPECT_EQ(inf.ReadString("autorun", "icon", ""), "Seasons.exe");
  EXPECT_EQ(inf.ReadString("autorun", "label", ""), "Seasons");
}

TEST_F(BuilderWindowsTest, ProgressMaximumCountsLinkFilesAndTextsOfEachBuild) {
  album.writeIni("\\DATA\\sbutton2.ini", {{"button", "fontpic", "1"}, {"button", "line", "4"}});
  album.writeIni("\\DATA\\spicture5.ini", {{"picture", "fontpic", "1"}, {"picture", "line", "4"}});
  album.writeIni("\\DATA\\slabel1.ini", {{"label", "line", "2"}});
  for (int i = 1; i <= 5; ++i) album.writeText(QString("\\DATA\\%1b10000%1.txt").arg(i), "text");
  finish(out);
  ASSERT_TRUE(build());
  EXPECT_EQ(Form33->ProgressBar2->maximum(), 3025);
  EXPECT_EQ(Form33->Memo1->lines().size(), 5);
  EXPECT_EQ(fileBytes(out + "/DATA/3b100003.txt"), album.read("\\DATA\\3b100003.txt"));

  QFile::remove(album.path("\\DATA\\sbutton2.ini"));
  QFile::remove(album.path("\\DATA\\spicture5.ini"));
  finish(out);
  ASSERT_TRUE(build());
  EXPECT_EQ(Form33->ProgressBar2->maximum(), 2825);
}

// Choices that are refused: the message after a beep, the dialog left open,
// nothing written anywhere.
struct Refusal {
  const char* name;
  QString (*folder)(const AlbumFixture& album, const QString& out);
  const char* albumName;
  qint64 freeBytes;  // -1: the real free space
  const char* message;
};

class Refusals : public BuilderWindowsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, LeaveTheDialogOpenAndWriteNothing) {
  const Refusal& r = GetParam();
  album.writeFile("\\big.jpg", QByteArray(2 * 1024 * 1024, 'p'));
  album.writeFile("\\Seasons.EXE\\a.jpg", "a");
  album.writeProject({{"sbutton1", "visible", "true"},
                      {"sbutton1", "picture", "\\big.jpg"},
                      {"sbutton2", "visible", "true"},
                      {"sbutton2", "picture", "\\Seasons.EXE\\a.jpg"}});
  const QString folder = r.folder(album, out);
  const QString albumBefore = entriesOf(album.parent()).join('\n');
  if (r.freeBytes >= 0) BuildEnvironment::setFreeBytes([r](const QString&) { return r.freeBytes; });
  finish(folder);
  ASSERT_EQ(Form34->DirectoryListBox1->Directory(), QDir::cleanPath(folder));
  typeName(QString::fromUtf8(r.albumName));
  const int beeps = fakes.messages->beeps;
  clickSave();
  QTest::qWait(30);
  EXPECT_EQ(fakes.messages->shown.join('\n').toStdString(), r.message);
  EXPECT_EQ(fakes.messages->beeps, beeps + 1);
  EXPECT_TRUE(Form34->isVisible());
  EXPECT_FALSE(Form33->isVisible());
  EXPECT_EQ(entriesOf(album.parent()).join('\n'), albumBefore);
  EXPECT_TRUE(entriesOf(out).isEmpty() || QFileInfo(out + "/link").isSymLink());
}

QString albumSubfolder(const AlbumFixture& album, const QString&) {
  QDir(album.root()).mkpath("out");
  return album.root() + "/out";
}
QString albumParent(const AlbumFixture& album, const QString&) { return album.parent(); }
QString albumLink(const AlbumFixture& album, const QString& out) {
  QFile::link(album.root(), out + "/link");
  return out + "/link";
}
QString outFolder(const AlbumFixture&, const QString& out) { return out; }

INSTANTIATE_TEST_SUITE_P(
    Builder, Refusals,
    ::testing::Values(Refusal{"AlbumSubfolder", albumSubfolder, "Autumn", -1, "不能保存在此路径！"},
                      Refusal{"AlbumParent", albumParent, "Autumn", -1, "不能保存在此路径！"},
                      Refusal{"LinkToTheAlbum", albumLink, "Autumn", -1, "不能保存在此路径！"},
                      Refusal{"NameWithSeparator", outFolder, "a/b", -1, "相册名称不能作为文件名，请换一个名称！"},
                      Refusal{"DotDot", outFolder, "..", -1, "相册名称不能作为文件名，请换一个名称！"},
                      Refusal{"NoName", outFolder, "", -1, "请输入相册名称！"},
                      Refusal{"PlayerNameTakenByAFolder", outFolder, "seasons", -1,
                              "相册名称不能作为文件名，请换一个名称！"},
                      Refusal{"OneMegabyteFree", outFolder, "Autumn", 1024 * 1024,
                              "磁盘空间不足：需要 3 MB，可用 1 MB。"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A failed copy ends the window: the message names the file and why, and
// says that the output folder holds an unfinished album, marked as such.
TEST_F(BuilderWindowsTest, FailedCopyEndsTheWindowSaysSoAndLeavesNoHalfFile) {
  album.writeIni("\\DATA\\sbutton1.ini", {{"button", "line", "1"}});
  QFile blocker(out + "/DATA");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  finish(out);
  ASSERT_TRUE(build()) << "the copy window stayed open";
  ASSERT_EQ(fakes.messages->errors.size(), 1);
  const QString said = fakes.messages->errors.first();
  EXPECT_TRUE(said.contains(out + "/DATA")) << said.toStdString();
  EXPECT_TRUE(said.endsWith("\n" + TForm33::unfinishedText(out, true))) << said.toStdString();
  EXPECT_TRUE(TForm33::unfinishedText(out, true).contains(out));
  EXPECT_FALSE(fakes.messages->shown.contains("文件处理完毕！"));
  EXPECT_EQ(fileBytes(out + "/DATA"), "");  // still the plain file
  QDirIterator temps(out, {".tessaly-*.part"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  EXPECT_FALSE(temps.hasNext());
  EXPECT_TRUE(BuildMarker::unfinished(out));
  // Player and link files come after: none written.
  EXPECT_FALSE(QFileInfo::exists(out + "/Cherish.exe"));
  expectDesignerBack();
}

TEST_F(BuilderWindowsTest, CloseInTheMiddleStopsAndANewBuildStartsOver) {
  QSemaphore reached;
  std::atomic<bool> pause{true};
  BuildEnvironment::setCopyWatch([&](const QString& target, qint64 copied, const std::atomic<bool>& cancelled) {
    if (!pause.load() || copied != 0 || !target.endsWith("/hand1.cur")) return;
    reached.release();
    while (!cancelled.load()) std::this_thread::yield();
  });
  finish(out);
  clickSave();
  ASSERT_TRUE(QTest::qWaitFor([&] { return reached.tryAcquire(); }, 30000));
  EXPECT_TRUE(Form33->building());
  Form33->close();
  EXPECT_FALSE(Form33->building());
  EXPECT_EQ(Form33->Label3->caption(), "0");
  EXPECT_EQ(Form33->Label4->caption(), "0");
  EXPECT_EQ(Form33->ProgressBar1->value(), 0);
  expectDesignerBack();
  EXPECT_TRUE(QFileInfo::exists(out + "/snd/s7.wav"));  // copied before stays
  EXPECT_FALSE(QFileInfo::exists(out + "/hand1.cur"));
  // The project file and the player come last: nothing here plays.
  EXPECT_FALSE(QFileInfo::exists(out + "/sys.dat"));
  EXPECT_FALSE(QFileInfo::exists(out + "/Cherish.exe"));
  EXPECT_TRUE(BuildMarker::unfinished(out));
  EXPECT_EQ(fakes.messages->shown, QStringList{TForm33::stoppedText() + "\n" + TForm33::unfinishedText(out, true)});
  EXPECT_TRUE(fakes.messages->errors.isEmpty());

  pause = false;
  finish(out);
  ASSERT_TRUE(build());
  EXPECT_EQ(fileBytes(out + "/hand1.cur"), "cursor");
  EXPECT_TRUE(QFileInfo::exists(out + "/Cherish.exe"));
  EXPECT_TRUE(fakes.messages->shown.contains("文件处理完毕！"));
  EXPECT_FALSE(BuildMarker::unfinished(out));
}

TEST_F(BuilderWindowsTest, ShowingTheDialogClosesThePlayers) {
  auto* start = dynamic_cast<FakePlayer*>(Form1->MediaPlayer1.get());
  auto* sounds = dynamic_cast<FakePlayer*>(Form3->MediaPlayer1.get());
  auto* music = dynamic_cast<FakePlayer*>(Form3->MediaPlayer2.get());
  auto* trial = dynamic_cast<FakePlayer*>(Form18->MediaPlayer1.get());
  ASSERT_TRUE(start && sounds && music && trial);
  for (FakePlayer* p : {start, sounds, music, trial}) {
    p->opened = true;
    p->playing = true;
  }
  finish(out);
  for (FakePlayer* p : {start, sounds, music, trial}) {
    EXPECT_FALSE(p->playing);
    EXPECT_FALSE(p->opened);
  }
  Form34->close();
  expectDesignerBack();
}

TEST_F(BuilderWindowsTest, CreateFolderFromThePopupMenu) {
  finish(out);
  DirectoryListBox* list = Form34->DirectoryListBox1;
  const auto createThroughMenu = [&](bool ok, const QString& name) {
    fakes.input->replies.push_back({ok, name});
    const QPoint at(20, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    if (!QTest::qWaitFor([&] { return Form34->PopupMenu1->isVisible(); }, kWaitMs)) return false;
    QTest::keyClick(Form34->PopupMenu1, Qt::Key_Down);
    QTest::keyClick(Form34->PopupMenu1, Qt::Key_Return);
    return QTest::qWaitFor([&] { return !Form34->PopupMenu1->isVisible(); }, kWaitMs);
  };
  ASSERT_TRUE(createThroughMenu(true, "相册"));
  EXPECT_EQ(fakes.input->prompts.last(), "请输入目录的名称：");
  EXPECT_TRUE(QFileInfo(out + "/相册").isDir());
  EXPECT_EQ(list->Directory(), out + "/相册");

  // Refused names and Cancel make nothing and stay; an existing name moves in.
  list->SetDirectory(out);
  for (const auto& [ok, name] : std::vector<std::pair<bool, QString>>{{true, "a/b"}, {true, ".."}, {false, "x"}, {true, ""}}) {
    ASSERT_TRUE(createThroughMenu(ok, name));
    EXPECT_EQ(list->Directory(), out) << name.toStdString();
  }
  EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"相册"}));
  ASSERT_TRUE(createThroughMenu(true, "相册"));
  EXPECT_EQ(list->Directory(), out + "/相册");
}

}  // namespace builder_windows_test
