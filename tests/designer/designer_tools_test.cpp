// The menu "工具" and "使用帮助".
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include "app/start_state.h"
#include "designer/designer_fixture.h"

namespace designer_tools_test {

// Drives the tools and help menu handlers of Form6 directly and checks what they ask of the fake
// process, shell and message services. Desktop tools come from the programs the fake process
// service lists, user tools from ToolsIni, which a test fills through userTools before it clicks.
// The fakes keep their records across the clicks of one test, so later counts include earlier
// results unless the test clears them.
class ToolsTest : public DesignerTest {
 protected:
  // ToolsIni is global and the base TearDown does not reset it; left open, it would carry this
  // test's tools file into the next test.
  void TearDown() override {
    ToolsIni.reset();
    DesignerTest::TearDown();
  }
  void userTools(const IniRows& rows) {
    album.writeIni("\\DATA\\TOOLS\\tool.ini", rows);
    ToolsIni = std::make_unique<IniFile>(album.path("\\DATA\\TOOLS\\tool.ini"));
  }
  // isHidden reads each bar's own flag, so the result does not depend on Form6 itself being on
  // screen.
  QList<bool> bars() const {
    QList<bool> shown;
    for (ToolBar* bar : {Form6->ToolBar1, Form6->ToolBar2, Form6->ToolBar3, Form6->ToolBar4, Form6->ToolBar5})
      shown << !bar->isHidden();
    return shown;
  }
};

TEST_F(ToolsTest, DesktopToolsStartTheFirstInstalledProgram) {
  start();
  fakes.process->programs = {{"mousepad", "/usr/bin/mousepad"}, {"xcalc", "/usr/bin/xcalc"}};
  Form6->SetTop(-5);
  Form6->N132Click();
  ASSERT_EQ(fakes.process->detached.size(), 1);
  EXPECT_EQ(fakes.process->detached[0].program, "/usr/bin/mousepad");
  EXPECT_EQ(fakes.process->detached[0].args, QStringList());
  EXPECT_EQ(fakes.process->detached[0].workingFolder, album.root());
  EXPECT_EQ(Form6->Top(), -65);

  // Only the system settings window shows: its bar alone.
  Form3->hide();
  Form14->hide();
  Form15->show();
  // Shown beforehand so that the expected list proves the click hides the bars of other windows as
  // well as showing the fourth.
  Form6->ToolBar2->show();
  Form6->N127Click();
  EXPECT_EQ(bars(), QList<bool>({false, false, false, true, false}));
  EXPECT_EQ(fakes.process->detached.last().program, "/usr/bin/xcalc");

  // Nothing installed: the tool and the programs looked for are named.
  fakes.process->programs.clear();
  Form6->N130Click();
  Form6->N128Click();
  ASSERT_EQ(fakes.messages->shown.size(), 2);
  EXPECT_TRUE(fakes.messages->shown[0].contains("录音机"));
  EXPECT_TRUE(fakes.messages->shown[0].contains("gnome-sound-recorder, krecorder, audacity"));
  EXPECT_TRUE(fakes.messages->shown[1].contains("图像编辑工具"));
  EXPECT_TRUE(fakes.messages->shown[1].contains("kolourpaint"));
  // Still the two starts from before, mousepad and xcalc: the failed clicks started nothing.
  EXPECT_EQ(fakes.process->detached.size(), 2);
}

TEST_F(ToolsTest, UserToolsRunOnlyInsideTheAlbumAndAfterAYes) {
  start();
  album.writeText("\\tools\\p.sh", "#!/bin/sh\n");
  QFile::setPermissions(album.path("\\tools\\p.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  album.writeText("\\tools\\read.txt", "hello");
  AlbumFixture outside;
  outside.writeText("\\x.sh", "#!/bin/sh\n");
  // Each section belongs to one menu item: N131 runs tool1, N210 tool2, N310 tool3 and N410 tool4.
  // N125 reads tool5, which is left out on purpose.
  userTools({{"tool4", "visible", "1"}, {"tool4", "name", "Paint"}, {"tool4", "line", "\\tools\\p.sh"},
             {"tool1", "line", "\\..\\x.sh"},
             {"tool2", "line", "\\tools\\none.sh"},
             {"tool3", "line", "\\tools\\read.txt"}});
  // canonicalFilePath gives an empty string for a missing file, so this has to follow the writing
  // of the script.
  const QString program = QFileInfo(album.path("\\tools\\p.sh")).canonicalFilePath();

  // One answer for each of the next two clicks, in order: the first declines and starts nothing,
  // the second runs the script.
  fakes.messages->answers = {MessageService::AnswerNo, MessageService::AnswerYes};
  Form6->N410Click();
  EXPECT_TRUE(fakes.process->detached.isEmpty());
  Form6->N410Click();
  ASSERT_EQ(fakes.process->detached.size(), 1);
  EXPECT_EQ(fakes.process->detached[0].program, program);
  EXPECT_EQ(fakes.process->detached[0].args, QStringList());
  EXPECT_EQ(fakes.messages->shown, QStringList(2, QString("是否运行程序“%1”？").arg(program)));

  fakes.messages->shown.clear();
  Form6->N131Click();  // leaves the album: refused
  EXPECT_EQ(fakes.messages->shown.size(), 1);
  EXPECT_TRUE(fakes.messages->shown[0].contains("\\..\\x.sh"));
  Form6->N210Click();  // no such file: nothing
  Form6->N125Click();  // no [tool5]: nothing
  EXPECT_EQ(fakes.messages->shown.size(), 1);

  // A document opens through the shell after the same question.
  fakes.messages->answers = {MessageService::AnswerYes};
  Form6->N310Click();
  EXPECT_EQ(fakes.shell->openedFiles, QStringList{QFileInfo(album.path("\\tools\\read.txt")).canonicalFilePath()});
  // The one start is still p.sh; the text file went to the shell instead.
  EXPECT_EQ(fakes.process->detached.size(), 1);
}

TEST_F(ToolsTest, HelpOpensTheHelpFileAndLeavesTheClipboardAlone) {
  start();
  QGuiApplication::clipboard()->setText("mine");
  Form6->N21Click();
  // The help file does not exist yet, so the click names the expected path and never reaches the
  // shell.
  ASSERT_EQ(fakes.messages->shown.size(), 1);
  EXPECT_TRUE(fakes.messages->shown[0].contains(album.path("\\data\\help\\help.chm")));
  EXPECT_TRUE(fakes.shell->openedFiles.isEmpty());

  album.writeText("\\data\\help\\help.chm", "ITSF");
  Form3->show();
  Form6->show();
  Form6->N21Click();
  EXPECT_EQ(fakes.shell->openedFiles, QStringList{album.path("\\data\\help\\help.chm")});
  EXPECT_TRUE(Form3->isMinimized());
  EXPECT_TRUE(Form6->isMinimized());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "mine");

  // The file is still there but the shell now fails to open it, which adds a second message to the
  // one about the missing file.
  fakes.shell->filesOpen = false;
  Form6->N21Click();
  ASSERT_EQ(fakes.messages->shown.size(), 2);
  EXPECT_TRUE(fakes.messages->shown[1].contains("help.chm"));
}

}  // namespace designer_tools_test
