/*
 * Drives the design-mode link commands N24Click, N1Click and N31Click, which take their input from
 * the global CurrentControlSection. An address section asks for text through the faked input box
 * and stores it under the section's line key, a numbered main section opens Form8 on that item's
 * link file, and the other names tried here do nothing. Tests then compare the project file, the
 * backup and the windows' states.
 */
#include <QFileInfo>

#include "designer/palette_window.h"
#include "dialogs/text_entry_window.h"
#include "editing/editing_state.h"
#include "links/link_editor_window.h"
#include "player/link_commands.h"
#include "playback_fixture.h"
#include "windows/rim_window.h"

namespace link_commands_test {

// "连接设置" of the pictures' popup menu in design mode, with the designer,
// the palette, the rim window and the link settings window made.
class LinkCommandsTest : public PlaybackTest {
 protected:
  // Both are globals that the commands read or write, so a value left by an earlier test could
  // pick the wrong branch or pass for a stored answer.
  void SetUp() override {
    PlaybackTest::SetUp();
    LinkInputText.clear();
    CurrentControlSection.clear();
  }
  // The window pointers are globals that outlive the test, so each is set to null after its window
  // is deleted and cannot dangle in the next test.
  void TearDown() override {
    for (QWidget* w : {static_cast<QWidget*>(Form8), static_cast<QWidget*>(Form17),
                       static_cast<QWidget*>(Form29), static_cast<QWidget*>(Form7)})
      delete w;
    Form8 = nullptr;
    Form17 = nullptr;
    Form29 = nullptr;
    Form7 = nullptr;
    CurrentControlSection.clear();
    LinkInputText.clear();
    PlaybackTest::TearDown();
  }

  // Starts a project in design mode, as keep is false, and makes the windows the commands touch.
  // Form6 and Form7 are shown here so that a test can tell when the link editor hides them.
  void startDesign(IniRows extra = {}) {
    IniRows rows{{"sys", "keep", "false"}};
    rows.insert(rows.end(), extra.begin(), extra.end());
    album_.writeFile("\\data\\keep.txt", "");
    start(rows);
    Form6 = new TForm6();
    Form7 = new TForm7();
    Form8 = new TForm8();
    Form17 = new TForm17();
    Form29 = new TForm29();
    Form6->show();
    Form7->show();
  }

  // The fallback text tells a key that is missing from one stored empty.
  QString stored(const char* section) const {
    return IniFile(album_.path("\\sys.dat")).ReadString(section, "line", "<none>");
  }
};

TEST_F(LinkCommandsTest, HomePageAddressIsStoredAsTypedAndThePromptStartsWithTheStoredOne) {
  startDesign({{"htmforpic", "line", "old.example.org"}});
  CurrentControlSection = "htmforpic";
  fakes_.input->replies.push_back({true, "www.tessaly-album.cn"});
  form_->N24Click();
  EXPECT_EQ(stored("htmforpic"), "www.tessaly-album.cn");
  EXPECT_EQ(LinkInputText, "www.tessaly-album.cn");
  EXPECT_EQ(fakes_.input->prompts, QStringList{"请输入你要连接的网页地址："});
  EXPECT_EQ(fakes_.input->initialValues, QStringList{"old.example.org"});
  EXPECT_TRUE(stored("mailforpic") == "<none>");
  EXPECT_FALSE(Form8->isVisible());
}

TEST_F(LinkCommandsTest, CancelChangesNothing) {
  startDesign({{"htmforpic", "line", "old.example.org"}});
  const QByteArray before = album_.read("\\sys.dat");
  LinkInputText = "earlier";
  for (const char* section : {"htmforpic", "mailforpic"}) {
    CurrentControlSection = section;
    form_->N24Click();  // no reply queued: Cancel
  }
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(LinkInputText, "earlier");
  EXPECT_EQ(fakes_.input->prompts, (QStringList{"请输入你要连接的网页地址：", "请输入你的E-mail地址："}));
}

TEST_F(LinkCommandsTest, MailAddressEmptyAnswerAndLineBreaks) {
  startDesign({{"htmforpic", "line", "old.example.org"}});
  CurrentControlSection = "mailforpic";
  fakes_.input->replies.push_back({true, "me@tessaly.cn"});
  form_->N24Click();
  EXPECT_EQ(stored("mailforpic"), "me@tessaly.cn");
  EXPECT_EQ(stored("htmforpic"), "old.example.org");

  // An empty answer stores the default address.
  fakes_.input->replies.push_back({true, ""});
  form_->N24Click();
  EXPECT_EQ(stored("mailforpic"), LinkCommands::kDefaultMail);

  // A pasted line break cannot add a key or a section.
  fakes_.input->replies.push_back({true, "a@b.cn\r\n[sys]\r\nkeep=true\nx=1"});
  form_->N24Click();
  // Written raw, the answer would open a second sys section and leave x=1 as a key of its own. The
  // checks therefore expect a single key, the three known sections in their order and keep still
  // false.
  const IniFile project(album_.path("\\sys.dat"));
  EXPECT_EQ(project.ReadSection("mailforpic"), QStringList{"line"});
  EXPECT_EQ(project.ReadSections(), (QStringList{"sys", "htmforpic", "mailforpic"}));
  EXPECT_EQ(project.ReadString("sys", "keep", ""), "false");
  EXPECT_FALSE(stored("mailforpic").contains('\n'));
  EXPECT_TRUE(stored("mailforpic").startsWith("a@b.cn"));
}

TEST_F(LinkCommandsTest, MainPictureOpensTheLinkEditorOnItsLinkFile) {
  startDesign();
  CurrentControlSection = "spicture10";
  form_->N24Click();
  EXPECT_EQ(Form8->Caption(), "Spicture10");
  EXPECT_EQ(Form8->Label63->caption(), "spicture");
  // The caption is a letter, the item number and four zeros: spicture10 gives c100000, and further
  // down slabel10 gives l100000 and sbutton3 gives b30000.
  EXPECT_EQ(Form8->Label64->caption(), "c100000");
  // Three runs of numbered controls share one index: for k = 20 these are label 22, edit 20 and
  // label 62. In the picture layout the edits are hidden while the labels from 43 on stay.
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(Form8->label(2 + k)->caption(), QStringLiteral("Picture%1:").arg(k));
    EXPECT_TRUE(Form8->edit(k)->isHidden());
    EXPECT_FALSE(Form8->label(42 + k)->isHidden());
  }
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_FALSE(Form29->isEnabled());
  EXPECT_TRUE(Form8->isVisible());
  EXPECT_TRUE(fakes_.input->prompts.isEmpty());
  // Its activation opened (and made) the picture's link file.
  IniFile::waitForSaves();
  EXPECT_TRUE(QFileInfo(album_.path("\\data\\spicture10.ini")).isFile());
}

TEST_F(LinkCommandsTest, OtherSectionsDoNothing) {
  startDesign();
  // The numbers 0 and 11 lie just outside the item range and case matters, so the three picture
  // names match nothing. The last two names belong to the other menus' commands, N1Click and
  // N31Click, and must not react here.
  for (const char* section : {"", "spicture11", "spicture0", "Spicture1", "sbutton1", "htmforlabel"}) {
    SCOPED_TRACE(section);
    CurrentControlSection = section;
    form_->N24Click();
    EXPECT_FALSE(Form8->isVisible());
    EXPECT_TRUE(form_->isEnabled());
  }
  EXPECT_TRUE(fakes_.input->prompts.isEmpty());
}

// The buttons' command: the box starts with the stored address; Cancel keeps
// it and takes no backup; a confirmed empty answer stores the default after
// the backup.
TEST_F(LinkCommandsTest, ButtonAddressesStartWithTheStoredOneAndCancelKeepsIt) {
  startDesign({{"htm", "line", "old.example.org"}, {"mail", "line", "old@example.org"}});
  album_.writeFile("\\bak.dat", "earlier");
  struct Case {
    const char* section;
    bool answered;
    const char* answer;
    const char* initial;
    const char* stored;
    bool backup;
  };
  const Case cases[] = {
      {"mail", false, "", "old@example.org", "old@example.org", false},
      {"htm", true, "www.tessaly.cn", "old.example.org", "www.tessaly.cn", true},
      {"mail", true, "", "old@example.org", LinkCommands::kDefaultMail, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    CurrentControlSection = c.section;
    fakes_.input->initialValues.clear();
    fakes_.input->replies.push_back({c.answered, c.answer});
    const QByteArray before = album_.read("\\sys.dat");
    const QByteArray bak = album_.read("\\bak.dat");
    form_->N1Click();
    EXPECT_EQ(stored(c.section), c.stored);
    EXPECT_EQ(fakes_.input->initialValues, QStringList{c.initial});
    // The backup has to equal the project as it was just before this command, without the new
    // answer; after Cancel it keeps its former bytes.
    EXPECT_EQ(album_.read("\\bak.dat"), c.backup ? before : bak);
    EXPECT_FALSE(Form8->isVisible());
  }
}

TEST_F(LinkCommandsTest, MainButtonsAndTitlesOpenTheLinkEditorInTheirLayout) {
  startDesign();
  CurrentControlSection = "slabel10";
  form_->N31Click();
  EXPECT_EQ(Form8->Caption(), "Slabel10");
  EXPECT_EQ(Form8->Label63->caption(), "slabel");
  EXPECT_EQ(Form8->Label64->caption(), "l100000");
  EXPECT_EQ(Form8->label(43)->caption(), "Label1的标题：");
  EXPECT_EQ(Form8->label(62)->caption(), "Label2的标题：");
  EXPECT_EQ(Form8->label(22)->caption(), "Label20:");
  EXPECT_EQ(Form8->edit(2)->left(), 464);
  EXPECT_TRUE(Form8->button(1)->isHidden());
  EXPECT_TRUE(Form8->isVisible());
  EXPECT_FALSE(form_->isEnabled());
  Form8->Close();

  CurrentControlSection = "sbutton3";
  form_->N1Click();
  EXPECT_EQ(Form8->Caption(), "Sbutton3");
  EXPECT_EQ(Form8->Label64->caption(), "b30000");
  EXPECT_EQ(Form8->label(3)->caption(), "Button1:");
  // The link file may still be waiting to be written when the window opens, so pending saves are
  // finished before the check.
  IniFile::waitForSaves();
  EXPECT_TRUE(QFileInfo(album_.path("\\data\\sbutton3.ini")).isFile());
  // Closing also enables the main window again, which the loop below relies on.
  Form8->Close();

  // Another section opens nothing and writes nothing, on either menu.
  const QByteArray before = album_.read("\\sys.dat");
  for (const char* section : {"label3", "button3", "Sbutton3", "sbutton11"}) {
    SCOPED_TRACE(section);
    CurrentControlSection = section;
    form_->N31Click();
    form_->N1Click();
    EXPECT_FALSE(Form8->isVisible());
    EXPECT_TRUE(form_->isEnabled());
  }
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_TRUE(fakes_.input->prompts.isEmpty());
}

// The titles' command: the box starts with the stored address, Cancel leaves
// it and takes no backup, an answer is stored with the backup taken just
// before (so one undo takes back exactly this address).
TEST_F(LinkCommandsTest, TitleAddressStartsWithTheStoredOneAndOneUndoTakesItBack) {
  startDesign({{"mailforlabel", "line", "old@example.org"}});
  album_.writeFile("\\bak.dat", "earlier");
  CurrentControlSection = "mailforlabel";
  form_->N31Click();  // Cancel
  EXPECT_EQ(stored("mailforlabel"), "old@example.org");
  EXPECT_EQ(album_.read("\\bak.dat"), QByteArray("earlier"));

  // Taken after the Cancel and before the answer, so it is the exact state that one undo returns
  // to.
  const QByteArray before = album_.read("\\sys.dat");
  fakes_.input->replies.push_back({true, "me@tessaly.cn"});
  form_->N31Click();
  EXPECT_EQ(fakes_.input->initialValues, (QStringList{"old@example.org", "old@example.org"}));
  EXPECT_EQ(stored("mailforlabel"), "me@tessaly.cn");
  EXPECT_EQ(album_.read("\\bak.dat"), before);

  // This section is not in the project yet, so the default can only come from the empty answer and
  // not from a stored value.
  CurrentControlSection = "htmforlabel";
  fakes_.input->replies.push_back({true, ""});
  form_->N31Click();
  EXPECT_EQ(stored("htmforlabel"), LinkCommands::kDefaultHomePage);
}

}  // namespace link_commands_test
