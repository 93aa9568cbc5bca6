// The text entry window TForm17 in its two modes, driven through its buttons,
// its caption bar and the keyboard: what it saves, and that every way of
// closing it gives the window that opened it back to the user.
#include "dialogs/text_entry_window.h"

#include <QTabBar>
#include <QTextEdit>

#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/shared_text_window.h"
#include "links/link_editor_window.h"
#include "links/link_windows_fixture.h"
#include "platform/caption_bar.h"
#include "platform/controls.h"
#include "platform/page_control.h"
#include "player/main_window.h"
#include "support/real_input.h"
#include "windows/rim_window.h"

namespace text_entry_window_test {

class TextEntryTest : public LinkWindowsTest {
 protected:
  void SetUp() override {
    startDesignAlbum();
    album.writeFile("\\data\\keep.txt", "");
    windows.add(Form1, Form3, Form6, Form7, Form8, Form16, Form17, Form29);
    Form3->Memo1->show();  // the album has a shared text box: the "文本" buttons show
  }

  // The link editor on main button 1, page 1, as its opener shows it.
  void openEditor() {
    Form8->prepareFor(LinkKind::Button, 1);
    Form8->openOverAlbum();
    ASSERT_FALSE(Form8->button(55)->isHidden());
  }

  // The shared text settings' page "其它设置", by a click on its tab.
  void openOtherSettingsPage() {
    QTabBar* bar = Form16->PageControl1->tabBar();
    RealInput::click(bar, Qt::LeftButton, bar->tabRect(1).center());
    ASSERT_EQ(Form16->PageControl1->activePage(), Form16->TabSheet2);
  }

  void type(const QString& text) {
    QTextEdit* edit = Form17->Memo1->textEdit();
    RealInput::windowOf(Form17);
    edit->setFocus();
    for (QChar ch : text) {
      if (ch == '\t')
        QTest::keyClick(edit, Qt::Key_Tab);
      else if (ch == '\n')
        QTest::keyClick(edit, Qt::Key_Return);
      else if (ch.unicode() < 128)
        QTest::keyClicks(edit, QString(ch));
      else  // typed through an input method: a key event that carries the text
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
};

TEST_F(TextEntryTest, ItemTextIsSavedUnderTheItemsStemAndTheEditorKeepsItsPage) {
  album.writeText("\\data\\1b100002.txt", "旧的第二项");
  openEditor();
  Form8->edit(44)->setText("unsaved");
  RealInput::click(Form8->button(56));  // "文本" of item 2
  EXPECT_EQ(Form8->Label65->caption(), "1b100002");
  EXPECT_TRUE(Form17->isVisible());
  EXPECT_EQ(Form17->Caption(), "请输入您的文本内容：");
  EXPECT_EQ(Form17->Memo1->text(), "旧的第二项");
  EXPECT_FALSE(Form8->isEnabled());
  EXPECT_EQ(Form8->Edit71->text(), "wenben");

  Form17->Memo1->clear();
  type("春\tsun\n");
  RealInput::click(Form17->Button3);  // "确  定"
  EXPECT_EQ(album.read("\\data\\1b100002.txt"), AlbumFixture::toGbk("春\tsun\r\n\r\n"));
  EXPECT_FALSE(Form17->isVisible());
  EXPECT_TRUE(Form8->isEnabled());
  // The editor, active again, reloads nothing: the unsaved link stays.
  ASSERT_TRUE(RealInput::activate(Form8));
  EXPECT_EQ(Form8->edit(44)->text(), "unsaved");
}

TEST_F(TextEntryTest, EveryOtherWayOfClosingSavesNothingAndEnablesTheEditor) {
  album.writeText("\\data\\1b100001.txt", "one");
  openEditor();
  const auto closeBox = [] { RealInput::click(Form17->findChild<CaptionBar*>("XP_Form1")->closeButton()); };
  const auto quit = [] { RealInput::click(Form17->Button1); };
  for (const auto& close : {std::function<void()>(closeBox), std::function<void()>(quit)}) {
    RealInput::click(Form8->button(55));
    ASSERT_TRUE(Form17->isVisible());
    type("changed");
    close();
    EXPECT_FALSE(Form17->isVisible());
    EXPECT_TRUE(Form8->isEnabled());
    EXPECT_EQ(album.read("\\data\\1b100001.txt"), AlbumFixture::toGbk("one"));
  }
  EXPECT_EQ(Form17->Memo1->text(), "");  // "退  出" empties the box
}

TEST_F(TextEntryTest, LoadReplacesTheTextAndACancelledPickChangesNothing) {
  album.writeText("\\data\\other.txt", "甲\r\n乙\r\n");
  openEditor();
  RealInput::click(Form8->button(55));
  type("mine");
  RealInput::click(Form17->Button2);  // "载  入", cancelled
  EXPECT_EQ(Form17->Memo1->text(), "mine");
  fakes.pickers->files.push_back(album.path("\\data\\other.txt"));
  RealInput::click(Form17->Button2);
  EXPECT_EQ(Form17->Memo1->lines(), (QStringList{"甲", "乙"}));
  EXPECT_EQ(fakes.pickers->filters.last(), "Txt Filter|*.txt");
  EXPECT_FALSE(QFile::exists(album.path("\\data\\1b100001.txt")));  // nothing saved yet
}

TEST_F(TextEntryTest, AFileThatCannotBeWrittenKeepsTheWindowOpen) {
  openEditor();
  RealInput::click(Form8->button(55));
  Form8->Label65->setCaption("missing\\folder");
  type("text");
  RealInput::click(Form17->Button3);
  EXPECT_EQ(fakes.messages->errors.size(), 1);
  EXPECT_TRUE(Form17->isVisible());
  EXPECT_FALSE(Form8->isEnabled());
  EXPECT_EQ(Form17->Memo1->text(), "text");
}

TEST_F(TextEntryTest, StartTextIsBeginTxtAndClosingEnablesTheSharedTextSettings) {
  album.writeText("\\data\\begin.txt", "欢迎");
  Form16->Show();
  openOtherSettingsPage();
  RealInput::click(Form16->Button1);  // "原始文本"
  EXPECT_TRUE(Form17->isVisible());
  EXPECT_EQ(Form17->Caption(), "请输入您的原始文本内容：");
  EXPECT_EQ(Form17->Memo1->text(), "欢迎");
  EXPECT_FALSE(Form16->isEnabled());
  EXPECT_EQ(Form8->Edit71->text(), "");  // the link editor's guard is left alone

  QTest::keyClick(Form17->Memo1->textEdit(), Qt::Key_End, Qt::ControlModifier);
  type("！");
  RealInput::click(Form17->Button3);
  EXPECT_EQ(album.read("\\data\\begin.txt"), AlbumFixture::toGbk("欢迎！\r\n"));
  EXPECT_EQ(Form3->Memo1->text(), "欢迎！");  // the shared text box shows it at once
  EXPECT_FALSE(Form17->isVisible());
  EXPECT_TRUE(Form16->isEnabled());
  EXPECT_EQ(Form17->Caption(), "请输入您的文本内容：");
}

TEST_F(TextEntryTest, StartTextWithoutBeginTxtStartsEmpty) {
  // The entry window last held an item's text: it is not offered as the start text.
  Form17->Memo1->setText("第二项的文本");
  Form16->Show();
  openOtherSettingsPage();
  RealInput::click(Form16->Button1);
  EXPECT_EQ(Form17->Memo1->text(), "");
  type("新");
  RealInput::click(Form17->Button3);
  EXPECT_EQ(album.read("\\data\\begin.txt"), AlbumFixture::toGbk("新\r\n"));
}

}  // namespace text_entry_window_test
