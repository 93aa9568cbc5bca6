// "保存介面" and "载入介面", also as the album wizard loads an interface.
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include "designer/designer_fixture.h"
#include "designer/interface_file.h"
#include "designer/project_reload.h"
#include "links/wizard_window.h"
#include "platform/error.h"
#include "player/play_state.h"
#include "project/project_state.h"

namespace interface_files_test {

// Adds a known starting state for the global album values that loading an interface changes, and
// helpers for the marks and texts the tests share.
class InterfaceFileTest : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    // These values live outside the fixture and a load changes them, so each test begins with an
    // ordinary album and no base folder, whatever ran before.
    CdAlbum = false;
    BaseFolderLength = 0;
    SkinBaseFolderLength = 0;
  }
  void TearDown() override {
    DesignerTest::TearDown();
    // A CD interface leaves the flag true. It is cleared here as well, because tests of other
    // classes in the same program do not run this SetUp().
    CdAlbum = false;
  }
  // The designer editing the system settings window, as before a load.
  void editingSettingsWindow() {
    // Each setting is the opposite of what a load must leave behind. Label1, for example, goes
    // from "4" back to "2", and ToolBar1 has to return in place of ToolBar4.
    Form6->ToolBar1->hide();
    Form6->ToolBar4->show();
    Form6->N34->setVisible(false);
    Form6->N114->setVisible(true);
    Form6->Label1->setCaption("4");
    Form7->hide();
  }
  // Reads the mark from the album's own project file. A saved copy carries "true", while the
  // project itself must be back at "false" after every save or load.
  QString keep() const { return value("sys", "keep"); }
  static QString question() {
    return "载入新介面时当前介面将删除，\n建议您先保存介面再进行此操作！\n您是否保存介面呢？";
  }
};

// Clicks an item of a menu of the designer's menu bar with the mouse.
void clickMenuItem(QAction* menuOfBar, QAction* item) {
  QMenuBar* bar = Form6->MainMenu1;
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menuOfBar).center());
  QMenu* menu = menuOfBar->menu();
  // The item's geometry is needed only after the popup is on screen. A failed ASSERT leaves just
  // this helper, and the calling test goes on.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

TEST_F(InterfaceFileTest, SavedInterfaceLoadsBackThroughTheMenu) {
  start({{"sbutton1", "visible", "true"}, {"sbutton1", "caption", "春天"}});
  const QString skin = album.path("\\skins\\blue.dat");
  // The folder has to exist before saving, since a copy into a missing folder throws.
  QDir().mkpath(album.path("\\skins"));
  fakes.pickers->files = {skin};
  Form6->N6Click();
  // The picker's own overwrite question is switched off because the save asks it itself, with its
  // own text.
  EXPECT_EQ(fakes.pickers->saveOptions, QList<PickerService::SaveOption>{PickerService::NoOverwriteQuestion});
  EXPECT_EQ(fakes.pickers->saveFolders, QStringList{album.root()});
  EXPECT_EQ(fakes.pickers->filters, QStringList{"介面文件(*.dat)|*.dat"});
  EXPECT_EQ(IniFile(skin).ReadString("sys", "keep", "?"), "true");
  EXPECT_EQ(IniFile(skin).ReadString("sbutton1", "caption", "?"), "春天");
  EXPECT_EQ(keep(), "false");

  // Another look, then the saved one back, chosen from the menu with the mouse.
  writableProject().WriteString("sbutton1", "caption", "秋天");
  editingSettingsWindow();
  Form6->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form6));
  // No means load without saving first, so a single queued file serves the open dialog.
  fakes.messages->answers = {MessageService::AnswerNo};
  fakes.pickers->files = {skin};
  clickMenuItem(Form6->MainMenu1->actions()[0], Form6->N5);

  EXPECT_EQ(fakes.messages->shown, QStringList{question()});
  EXPECT_EQ(fakes.messages->captions, QStringList{"信息"});
  EXPECT_EQ(keep(), "false");
  // The project file and the widget are checked separately: a load must both replace the stored
  // rows and rebuild the window from them.
  EXPECT_EQ(value("sbutton1", "caption"), "春天");
  EXPECT_EQ(Form3->SpeedButton1->caption(), "春天");
  EXPECT_FALSE(Form3->SpeedButton1->isHidden());
  EXPECT_FALSE(Form3->isHidden());
  EXPECT_FALSE(Form7->isHidden());
  EXPECT_EQ(Form6->Label1->caption(), "2");
  EXPECT_FALSE(Form6->ToolBar1->isHidden());
  EXPECT_TRUE(Form6->N34->isVisible());
  EXPECT_TRUE(Form6->ToolBar4->isHidden());
  EXPECT_FALSE(Form6->N114->isVisible());
  EXPECT_EQ(Form1->Edit1->text(), album.root());
  // The length must always match the folder shown in Edit1, counted in characters.
  EXPECT_EQ(BaseFolderLength, album.root().size());
  EXPECT_FALSE(QFile::exists(album.path("\\bak.dat")));  // a load takes no undo backup
  EXPECT_TRUE(fakes.messages->errors.isEmpty());
}

TEST_F(InterfaceFileTest, SaveEndsWithKeepFalseWhateverHappens) {
  start();
  const QString existing = album.path("\\old.dat");
  // The colour row is missing from the project. After the overwrite it must read as "?", which
  // proves that the file was replaced and not merged.
  album.writeIni("\\old.dat", {{"sys", "keep", "true"}, {"form3", "color", "1"}});
  const QByteArray before = album.read("\\old.dat");
  // Taken once after start(). Every round must leave these exact bytes, so a mark set for the copy
  // has to be taken back completely.
  const QByteArray project = album.read("\\sys.dat");
  struct Case {
    const char* name;
    QString file;  // empty: the dialog is cancelled
    std::deque<MessageService::Answer> answers;
    bool copied;
  };
  const Case cases[] = {
      {"cancelled", QString(), {}, false},
      {"over an existing file, No", existing, {MessageService::AnswerNo}, false},
      {"over an existing file, Cancel", existing, {MessageService::AnswerCancel}, false},
      {"the album's own project file", album.path("\\sys.dat"), {}, false},
      {"the undo snapshot", album.path("\\bak.dat"), {}, false},
      {"over an existing file, Yes", existing, {MessageService::AnswerYes}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.messages->shown.clear();
    fakes.messages->captions.clear();
    fakes.messages->answers = c.answers;
    // For the cancelled case nothing is queued, which the fake picker treats as a closed dialog.
    if (!c.file.isEmpty()) fakes.pickers->files = {c.file};
    EXPECT_EQ(InterfaceFile::save(writableProject()), c.copied);
    EXPECT_EQ(keep(), "false");
    EXPECT_EQ(album.read("\\sys.dat"), project);
    EXPECT_FALSE(QFile::exists(album.path("\\bak.dat")));
    if (c.file == existing && !c.copied) {
      EXPECT_EQ(album.read("\\old.dat"), before);
    }
    if (c.file == existing) {
      EXPECT_EQ(fakes.messages->shown, QStringList{"当前文件存在，是否复盖当前文件？"});
      EXPECT_EQ(fakes.messages->captions, QStringList{"信息"});
    } else if (!c.file.isEmpty()) {
      // The project file and the snapshot are refused before any overwrite question. The list must
      // hold this one message, although the project file does exist.
      EXPECT_EQ(fakes.messages->shown, QStringList{InterfaceFile::notInterfaceMessage()});
    }
  }
  EXPECT_EQ(IniFile(existing).ReadString("sys", "keep", "?"), "true");
  EXPECT_EQ(IniFile(existing).ReadString("form3", "color", "?"), "?");

  // A copy that fails (no such folder) still leaves the project unmarked.
  fakes.pickers->files = {album.path("\\missing\\x.dat")};
  // The error reaches the caller, yet the mark must be reset on the way out.
  EXPECT_THROW(Form6->N6Click(), Error);
  EXPECT_EQ(keep(), "false");
}

TEST_F(InterfaceFileTest, LoadQuestionYesSavesOnlyAndCancelDoesNothing) {
  start({{"form3", "color", "255"}});
  const QByteArray project = album.read("\\sys.dat");
  fakes.messages->answers = {MessageService::AnswerCancel};
  EXPECT_FALSE(Form6->N5Click());
  // The filter is recorded when a file dialog opens, so an empty list means that Cancel ended the
  // command before any dialog.
  EXPECT_TRUE(fakes.pickers->filters.isEmpty());

  const QString saved = album.path("\\saved.dat");
  fakes.messages->answers = {MessageService::AnswerYes};
  fakes.pickers->files = {saved};
  // Returns false although the save succeeds: after Yes the user has to choose the load command
  // again.
  EXPECT_FALSE(Form6->N5Click());
  EXPECT_EQ(fakes.pickers->saveOptions.size(), 1);  // the save dialog, no open dialog
  EXPECT_EQ(fakes.pickers->filters.size(), 1);
  EXPECT_EQ(IniFile(saved).ReadString("form3", "color", "?"), "255");
  EXPECT_EQ(album.read("\\sys.dat"), project);
}

TEST_F(InterfaceFileTest, RefusedFilesLeaveTheProjectByteForByte) {
  start({{"form3", "color", "255"}});
  album.writeIni("\\nosys.dat", {{"form3", "color", "1"}});
  album.writeIni("\\odd.dat", {{"sys", "keep", "TRUE"}});
  album.writeIni("\\bak.dat", {{"sys", "keep", "false"}});
  const QByteArray project = album.read("\\sys.dat");
  // Five ways to be refused with the same message: no sys section, a mark in the wrong case, the
  // reserved snapshot name, the project file itself, and a file that does not exist.
  for (const char* stored : {"\\nosys.dat", "\\odd.dat", "\\bak.dat", "\\sys.dat", "\\none.dat"}) {
    SCOPED_TRACE(stored);
    fakes.messages->shown.clear();
    fakes.messages->answers = {MessageService::AnswerNo};
    fakes.pickers->files = {album.path(stored)};
    EXPECT_FALSE(Form6->N5Click());
    // The question comes first and the refusal second, since the file is chosen only after the
    // answer.
    EXPECT_EQ(fakes.messages->shown, QStringList({question(), InterfaceFile::notInterfaceMessage()}));
    EXPECT_EQ(album.read("\\sys.dat"), project);
  }
  // An interface file no real album has: refused for its size, unread.
  album.writeFile("\\big.dat", "[sys]\r\nkeep=false\r\n[x]\r\n" + QByteArray(9 << 20, 'a'));
  // The run of letters alone is 9 << 20 = 9,437,184 bytes, above the limit of 8 MB = 8,388,608.
  fakes.messages->shown.clear();
  fakes.messages->answers = {MessageService::AnswerNo};
  fakes.pickers->files = {album.path("\\big.dat")};
  EXPECT_FALSE(Form6->N5Click());
  EXPECT_EQ(fakes.messages->shown,
            QStringList({question(), "文件太大（超过 8 MB），不能打开：" + album.path("\\big.dat")}));
  EXPECT_EQ(album.read("\\sys.dat"), project);
  EXPECT_EQ(PlayIniPath, album.path("\\sys.dat"));
}

TEST_F(InterfaceFileTest, CdInterfaceFromTheMenuButAnOrdinaryAlbumFromTheWizard) {
  start();
  album.writePicture("\\DATA\\pic\\p.bmp", QSize(12, 10), Qt::red);
  // The row cdrom = 1 makes this a CD interface when it is loaded from the menu.
  album.writeIni("\\cd.dat", {{"sys", "keep", "true"},
                              {"sys", "cdrom", "1"},
                              {"pic1", "visible", "true"},
                              {"pic1", "picture", "\\DATA\\pic\\p.bmp"}});
  fakes.messages->answers = {MessageService::AnswerNo};
  fakes.pickers->files = {album.path("\\cd.dat")};
  ASSERT_TRUE(Form6->N5Click());
  EXPECT_TRUE(CdAlbum);
  // A CD album has no fixed base folder, so the text is empty and both lengths are 0.
  EXPECT_EQ(Form1->Edit1->text(), "");
  EXPECT_EQ(BaseFolderLength, 0);
  EXPECT_EQ(SkinBaseFolderLength, 0);
  // Stored paths of a CD album designed in an ordinary folder still find the
  // album's pictures, also after the next reload.
  EXPECT_TRUE(Form3->Image3->hasPicture());
  ProjectReload();
  EXPECT_TRUE(Form3->Image3->hasPicture());
  EXPECT_FALSE(Form3->Image3->isHidden());

  // The wizard: no question, no dialog, the palette stays hidden, the album
  // is an ordinary one.
  windows.add(Form32);
  // Hidden beforehand, because a load from the menu shows the palette and this one must not.
  Form7->hide();
  Form32->Show();
  // With the wizard open, the load takes its file from this caption. Nothing is queued for
  // messages or pickers, so any dialog would show up in the lists checked below.
  Form32->Label9->setCaption(album.path("\\cd.dat"));
  fakes.messages->shown.clear();
  fakes.pickers->filters.clear();
  ASSERT_TRUE(Form6->N5Click());
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
  EXPECT_TRUE(fakes.pickers->filters.isEmpty());
  EXPECT_TRUE(Form7->isHidden());
  // The same cd.dat gave true from the menu a moment ago; through the wizard its cdrom row must
  // not take effect.
  EXPECT_FALSE(CdAlbum);
  EXPECT_EQ(Form1->Edit1->text(), album.root());
  EXPECT_EQ(Form1->Edit2->text(), "\\sys.dat");
  EXPECT_EQ(value("sys", "keep"), "false");
}

TEST_F(InterfaceFileTest, LoadPressesTheStartupButtonWithoutPromptSound) {
  start();
  // A real sound file is in place, so the absence of a play command below is not due to a missing
  // file.
  album.writeWav("\\DATA\\click.wav");
  album.writeIni("\\four.dat", {{"sys", "keep", "true"},
                                {"form25", "down", "4"},
                                {"sbutton4", "visible", "true"},
                                {"sbutton4", "sound", "\\DATA\\click.wav"}});
  fakes.messages->answers = {MessageService::AnswerNo};
  fakes.pickers->files = {album.path("\\four.dat")};
  ASSERT_TRUE(Form6->N5Click());
  // The "4" under form25/down selects sbutton4, and the load must make it the active section as a
  // press would.
  EXPECT_EQ(playState().ActiveMainSection, "sbutton4");
  EXPECT_EQ(Form3->Button11->caption(), "");
  // Other media commands are allowed in the log; only lines that begin with "play" break the rule.
  for (const QString& line : fakes.media->log) EXPECT_FALSE(line.startsWith("play")) << line.toStdString();
}

}  // namespace interface_files_test
