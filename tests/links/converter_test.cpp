/*
 * Checks the window that copies one main control's link file to another control, possibly of
 * another kind, and the text conversion beneath it. A test writes the source ini file, launches
 * Form31 with the source's name in Label1, picks a target in ComboBox1 and presses Button1; the
 * outcome is then read from the target file, the labels and the recorded messages. Button2 goes on
 * to the link editor with the target loaded. The windows are globals that share state: launching
 * leaves the link editor Form8 disabled, and closing the converter or viewing the result enables
 * it again.
 */
#include "links/converter_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTemporaryDir>

#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/text_entry_window.h"
#include "link_windows_fixture.h"
#include "links/link_converter.h"
#include "links/link_editor_window.h"
#include "platform/label.h"
#include "player/main_window.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "windows/rim_window.h"

namespace converter_test {

class ConverterTest : public LinkWindowsTest {
 protected:
  void SetUp() override {
    startDesignAlbum();
    windows.add(Form1, Form3, Form6, Form7, Form8, Form17, Form29, Form31);
  }

  // The launcher's steps: the editor disabled, its caption in Label1, shown.
  void launch(const QString& source) {
    // Disabled as a precondition: the close and view tests check that Form8 becomes enabled again.
    Form8->setEnabled(false);
    Form31->Label1->setCaption(source);
    Form31->Show();
  }
  // Entries run in three blocks of ten: 0 to 9 are buttons, 10 to 19 pictures, 20 to 29 titles.
  // Index 24 is therefore title 5, and -1 clears the choice.
  void choose(int index) { Form31->ComboBox1->setCurrentIndex(index); }
  IniFile ini(const QString& stored) const { return IniFile(album.path(stored)); }
};

// Main picture 2: two picture pages, one link page, and a picture left above the count.
void writePictureFile(AlbumFixture& album) {
  // The section number is the item and the key number is the page, so pic3 in picture1 is page 3
  // of item 1, one past the fontpic count of 2.
  album.writeIni("\\data\\spicture2.ini", {{"picture", "fontpic", "2"},
                                           {"picture", "line", "1"},
                                           {"picture1", "pic1", "\\data\\a.jpg"},
                                           {"picture1", "pic2", "\\data\\b.jpg"},
                                           {"picture1", "pic3", "\\data\\c.jpg"},
                                           {"picture1", "line1", "\\data\\x.jpg"},
                                           {"picture2", "pic1", "\\data\\d.jpg"},
                                           {"picture2", "line1", ""}});
}

TEST_F(ConverterTest, PictureToTitleKeepsLinksAndDropsCountedPictures) {
  writePictureFile(album);
  // An older target with its own section and count, to prove that the conversion replaces the
  // whole file instead of merging into it.
  album.writeIni("\\data\\slabel5.ini", {{"label", "line", "9"}, {"old", "key", "gone"}});
  launch("Spicture2");
  choose(24);  // 主标题5
  EXPECT_EQ(Form31->ComboBox1->currentText(), "主标题5");
  Form31->Button1Click();

  EXPECT_EQ(Form31->Label4->caption(), "slabel5");
  EXPECT_EQ(Form31->Label3->caption(), "你所请求的数据已经传输完毕！");
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
  const IniFile target = ini("\\data\\slabel5.ini");
  EXPECT_EQ(target.ReadSections(), QStringList({"label", "label1", "label2"}));
  // Pictures are dropped by page count: pages 1 and 2 go and fontpic falls to 0, while pic3 lies
  // beyond the count and is carried over. The link count and the links stay as they were.
  EXPECT_EQ(target.ReadString("label", "fontpic", "?"), "0");
  EXPECT_EQ(target.ReadString("label", "line", "?"), "1");
  EXPECT_EQ(target.ReadString("label1", "line1", "?"), "\\data\\x.jpg");
  EXPECT_EQ(target.ReadString("label1", "pic3", "?"), "\\data\\c.jpg");
  EXPECT_FALSE(target.ValueExists("label1", "pic1"));
  EXPECT_FALSE(target.ValueExists("label1", "pic2"));
  EXPECT_FALSE(target.ValueExists("label2", "pic1"));
  EXPECT_TRUE(target.ValueExists("label2", "line1"));
  // The source is untouched.
  EXPECT_EQ(ini("\\data\\spicture2.ini").ReadString("picture1", "pic1", "?"), "\\data\\a.jpg");
}

TEST_F(ConverterTest, NothingToConvertIsRefusedAndWritesNothing) {
  writePictureFile(album);
  // This is the file that index 13 names, so its unchanged bytes show that a refused conversion
  // does not touch an existing target.
  album.writeIni("\\data\\spicture4.ini", {{"picture", "line", "7"}});
  const QByteArray before = album.read("\\data\\spicture4.ini");
  struct Case {
    const char* source;
    int index;  // -1: no entry chosen
  };
  const Case cases[] = {
      {"Spicture2", -1},  // the first conversion with no entry chosen: "Label1"
      {"Spicture2", 13},  // another main picture
      {"spicture2", 0},   // not the editor's spelling
      {"Sbutton3", 13},   // no source file
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the comparison below demands exactly one message per refusal.
    fakes.messages->shown.clear();
    launch(c.source);
    choose(c.index);
    Form31->Button1Click();
    EXPECT_EQ(fakes.messages->shown, QStringList{"该控件没有可转换的数据或者是同一种控件！"}) << c.source;
    EXPECT_EQ(Form31->Label3->caption(), "转换到的控件之前的数据会丢失！");
  }
  EXPECT_EQ(album.read("\\data\\spicture4.ini"), before);
  // Index 0 in the third case names sbutton1; a refusal must not create that file either.
  EXPECT_FALSE(QFile::exists(album.path("\\data\\sbutton1.ini")));
}

TEST_F(ConverterTest, OnlySectionHeadersAreRenamedWhateverTheirCase) {
  // The values hold "[button1]" and an unclosed "[buttonish" so that a plain text replacement
  // would damage them. The header "Button1" differs in case from "button2", yet both must be
  // renamed.
  album.writeIni("\\data\\sbutton3.ini", {{"button", "fontpic", "1"},
                                          {"button", "line", "1"},
                                          {"Button1", "font1", "see [button1] here"},
                                          {"Button1", "pic1", "\\data\\b.bmp"},
                                          {"button2", "line1", "[buttonish"}});
  launch("Sbutton3");
  choose(12);  // 主图像3: same number, other kind
  Form31->Button1Click();
  const QByteArray text = album.read("\\data\\spicture3.ini");
  // Comparing the whole text also fixes the order of sections and keys, and the lower-case
  // spelling of the new headers.
  EXPECT_EQ(text,
            "[picture]\r\nfontpic=1\r\nline=1\r\n[picture1]\r\nfont1=see [button1] here\r\n"
            "pic1=\\data\\b.bmp\r\n[picture2]\r\nline1=[buttonish\r\n");
  // From a button the pictures stay.
  EXPECT_EQ(ini("\\data\\spicture3.ini").ReadString("picture1", "pic1", "?"), "\\data\\b.bmp");
}

TEST_F(ConverterTest, RenameKeepsOtherLinesAndEndsEveryLineWithCrLf) {
  // A header may be indented and keeps its indent, but a line that starts with ";" is left alone.
  // Bare LF becomes CR LF, and the last line gains the ending it lacked.
  EXPECT_EQ(LinkConverter::renameSections("[label]\nline=1\n  [LABEL2]\n;[label3]\nx=[label", LinkKind::Label,
                                          LinkKind::Button),
            "[button]\r\nline=1\r\n  [button2]\r\n;[label3]\r\nx=[label\r\n");
  // The index divided by ten gives the kind and the remainder plus one the number: 19 is block 1,
  // remainder 9, hence spicture10.
  EXPECT_EQ(LinkConverter::targetName(0), "sbutton1");
  EXPECT_EQ(LinkConverter::targetName(19), "spicture10");
  EXPECT_EQ(LinkConverter::targetEntry(29), "主标题10");
}

TEST_F(ConverterTest, WarningComesBackOnChoiceAndCloseAndTheCloseEnablesTheEditor) {
  album.writeIni("\\data\\slabel1.ini", {{"label", "line", "1"}, {"label1", "line1", "\\a.txt"}});
  launch("Slabel1");
  choose(2);
  Form31->Button1Click();
  EXPECT_EQ(Form31->Label3->caption(), "你所请求的数据已经传输完毕！");
  // The choice must differ from the current index 2, since a combo box reports no change when the
  // same index is set again.
  choose(3);
  EXPECT_EQ(Form31->Label3->caption(), "转换到的控件之前的数据会丢失！");
  // A second conversion without a new launch: the source is still Slabel1, and index 3 sends the
  // same link to sbutton4.
  Form31->Button1Click();
  EXPECT_EQ(ini("\\data\\sbutton4.ini").ReadString("button1", "line1", "?"), "\\a.txt");
  EXPECT_FALSE(Form8->isEnabled());
  Form31->Close();
  EXPECT_EQ(Form31->Label3->caption(), "转换到的控件之前的数据会丢失！");
  EXPECT_TRUE(Form8->isEnabled());
  EXPECT_FALSE(Form31->isVisible());
}

TEST_F(ConverterTest, ViewOpensTheLinkEditorOnTheChosenControl) {
  album.writeIni("\\data\\sbutton2.ini", {{"button", "line", "1"}, {"button1", "line1", "\\a.txt"}});
  launch("Sbutton2");
  choose(24);
  Form31->Button1Click();
  // Viewing follows the converted target, not the source: the editor must open on title 5 rather
  // than button 2.
  Form31->Button2Click();
  EXPECT_FALSE(Form31->isVisible());
  EXPECT_TRUE(Form8->isVisible());
  EXPECT_TRUE(Form8->isEnabled());
  EXPECT_EQ(Form8->Caption(), "Slabel5");
  EXPECT_EQ(Form8->Label63->caption(), "slabel");
  // The link code is the kind's letter followed by the control number times 10000, so title 5
  // gives l50000.
  EXPECT_EQ(Form8->Label64->caption(), "l50000");
  EXPECT_EQ(Form8->label(43)->caption(), "Label1的标题：");
  // Box 41 holds the first item's link, so the path written for the button has arrived in the
  // title's file.
  EXPECT_EQ(Form8->edit(41)->text(), "\\a.txt");
  // The main window is disabled and the designer hidden while the editor is open, the same state
  // as when the editor is opened directly.
  EXPECT_FALSE(Form3->isEnabled());
  EXPECT_TRUE(Form6->isHidden());
}

}  // namespace converter_test
