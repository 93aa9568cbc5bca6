#include "links/link_editor_window.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/text_entry_window.h"
#include "link_windows_fixture.h"
#include "platform/caption_bar.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/memo.h"
#include "platform/speed_button.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/real_input.h"
#include "windows/rim_window.h"

namespace link_editor_test {

const QString kEmptyFirstLink =
    QStringLiteral("第1项没有连接文件，本页连接没有保存：请先给第1项选择连接文件。");

// An album with its windows; the editor is opened as the popup commands do.
class LinkEditorTest : public LinkWindowsTest {
 protected:
  void SetUp() override {
    startDesignAlbum();
    album.writeFile("\\data\\keep.txt", "");
    windows.add(Form1, Form3, Form6, Form7, Form8, Form17, Form29);
  }

  // Opener steps: caption, kind, link code, layout; designer and palette hidden,
  // main and rim window disabled; show.
  void open(const QString& kind, int n) {
    QString caption = kind;
    caption[0] = caption[0].toUpper();
    const QChar letter = kind == "sbutton" ? 'b' : kind == "spicture" ? 'c' : 'l';
    Form8->SetCaption(caption + QString::number(n));
    Form8->Label63->setCaption(kind);
    Form8->Label64->setCaption(QString(letter) + QString::number(n * 10000));
    if (kind == "slabel") Form8->setTitleLayout();
    if (kind == "spicture") Form8->setPictureLayout();
    Form6->hide();
    Form7->hide();
    Form3->setEnabled(false);
    Form29->setEnabled(false);
    Form8->Show();
  }

  QString text(int edit) const { return Form8->edit(edit)->text(); }
  QString pages(bool links) const {
    return links ? Form8->Label28->caption() + "/" + Form8->Label31->caption()
                 : Form8->Label23->caption() + "/" + Form8->Label26->caption();
  }
  IniFile ini(const QString& stored) const { return IniFile(album.path(stored)); }
};

TEST_F(LinkEditorTest, NewButtonFileForMainButton4) {
  playState().family(LinkKind::Button).page = 3;
  open("sbutton", 4);
  QByteArray expected = "[button]\r\nfontpic=0\r\nline=0\r\n";
  for (int i = 1; i <= 20; ++i)
    expected += "[button" + QByteArray::number(i) + "]\r\nfont1=button" + QByteArray::number(i) + "\r\n";
  EXPECT_EQ(album.read("\\data\\sbutton4.ini"), expected);
  EXPECT_EQ(pages(false), "1/0");
  EXPECT_EQ(pages(true), "1/0");
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(text(i), "button" + QString::number(i));
    EXPECT_EQ(text(20 + i), "");
    EXPECT_EQ(text(40 + i), "");
  }
  EXPECT_EQ(playState().family(LinkKind::Button).page, 1);
  EXPECT_EQ(Form8->PageControl1->currentWidget(), Form8->TabSheet2);
  EXPECT_EQ(Form8->Caption(), "Sbutton4");
}

TEST_F(LinkEditorTest, TitleLayoutAndTheCloseRestoresTheButtonLayout) {
  open("slabel", 2);
  EXPECT_EQ(album.read("\\data\\slabel2.ini"), "[label]\r\nfontpic=0\r\nline=0\r\n");
  EXPECT_EQ(Form8->edit(1)->left(), 160);
  EXPECT_EQ(Form8->edit(2)->left(), 464);
  EXPECT_EQ(Form8->edit(2)->width(), 120);
  EXPECT_TRUE(Form8->button(1)->isHidden());
  EXPECT_TRUE(Form8->edit(21)->isHidden());
  EXPECT_EQ(Form8->label(43)->caption(), "Label1的标题：");
  EXPECT_EQ(Form8->label(62)->caption(), "Label2的标题：");
  EXPECT_EQ(Form8->label(53)->caption(), "Label20的标题：");
  EXPECT_FALSE(Form8->label(43)->isHidden());
  EXPECT_EQ(Form8->label(3)->caption(), "Label1:");
  EXPECT_EQ(Form8->label(22)->caption(), "Label20:");

  Form8->BitBtn1Click();
  EXPECT_FALSE(Form8->isVisible());
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_TRUE(Form29->isEnabled());
  EXPECT_FALSE(Form6->isHidden());
  EXPECT_FALSE(Form7->isHidden());
  EXPECT_EQ(Form8->label(43)->caption(), "Picture1:");
  EXPECT_EQ(Form8->label(62)->caption(), "Picture2:");
  EXPECT_TRUE(Form8->label(43)->isHidden());
  EXPECT_EQ(Form8->edit(1)->left(), 24);
  EXPECT_EQ(Form8->edit(2)->left(), 328);
  EXPECT_EQ(Form8->edit(2)->width(), 57);
  EXPECT_FALSE(Form8->button(1)->isHidden());
  EXPECT_FALSE(Form8->edit(21)->isHidden());
  EXPECT_EQ(Form8->label(3)->caption(), "Button1:");
}

TEST_F(LinkEditorTest, PictureLayoutShowsItemCaptionsInPlaceOfTitles) {
  open("spicture", 10);
  EXPECT_EQ(album.read("\\data\\spicture10.ini"), "[picture]\r\nfontpic=0\r\nline=0\r\n");
  EXPECT_TRUE(Form8->edit(1)->isHidden());
  EXPECT_FALSE(Form8->label(44)->isHidden());
  EXPECT_EQ(Form8->label(44)->caption(), "Picture3:");
  EXPECT_EQ(Form8->label(3)->caption(), "Picture1:");
  EXPECT_EQ(Form8->label(22)->caption(), "Picture20:");
}

TEST_F(LinkEditorTest, PickedPictureIsStoredAlbumRelative) {
  album.writePicture("\\data\\pic\\p3.bmp", QSize(4, 4), Qt::red);
  open("sbutton", 1);
  fakes.pickers->files.push_back(album.path("\\data\\pic\\p3.bmp"));
  Form8->Button3Click();
  EXPECT_EQ(text(23), "\\data\\pic\\p3.bmp");
  Form8->BitBtn2Click();
  EXPECT_EQ(ini("\\data\\sbutton1.ini").ReadString("button3", "pic1", "?"), "\\data\\pic\\p3.bmp");
  EXPECT_EQ(ini("\\data\\sbutton1.ini").ReadString("button", "fontpic", "?"), "1");
  // The stored path in another letter case names the same file.
  EXPECT_EQ(AlbumPath::resolve(album.root(), "\\DATA\\PIC\\P3.BMP"), album.path("\\data\\pic\\p3.bmp"));
}

TEST_F(LinkEditorTest, PickersRefuseFilesOutsideTheAlbum) {
  // A file outside whose path below its own folder also names an album file.
  AlbumFixture outside;
  album.writeFile("\\docs\\a.doc", "album");
  outside.writeFile("\\docs\\a.doc", "outside");
  open("sbutton", 1);
  Form8->edit(60)->setText("kept");
  fakes.pickers->files.push_back(outside.path("\\docs\\a.doc"));
  Form8->Button42Click();
  EXPECT_EQ(text(60), "kept");
  EXPECT_EQ(fakes.messages->shown, QStringList{"连接文件必须在本软件目录内！"});
  // Cancelled: nothing changes, no message.
  Form8->Button42Click();
  EXPECT_EQ(text(60), "kept");
  EXPECT_EQ(fakes.messages->shown.size(), 1);
}

// A CD album's folder stands for the disc's root: a file inside is stored
// relative to it, as in a hard-disk album; one outside is refused.
TEST_F(LinkEditorTest, CdAlbumStoresThePickedFileRelativeToTheAlbum) {
  album.writeProject({{"sys", "keep", "false"}, {"sys", "cdrom", "1"}});
  delete Form1;
  Form1 = new TForm1();
  album.writeFile("\\photos\\lake.jpg", "picture");
  AlbumFixture elsewhere;
  elsewhere.writeFile("\\show\\a.jpg", "picture");
  open("spicture", 1);
  fakes.pickers->files.push_back(album.path("\\photos\\lake.jpg"));
  Form8->Button1Click();
  EXPECT_EQ(text(21), "\\photos\\lake.jpg");
  fakes.pickers->files.push_back(album.path("\\photos\\lake.jpg"));
  Form8->Button24Click();
  EXPECT_EQ(text(42), "\\photos\\lake.jpg");
  fakes.pickers->files.push_back(elsewhere.path("\\show\\a.jpg"));
  Form8->Button2Click();
  EXPECT_EQ(text(22), "");
  EXPECT_EQ(fakes.messages->shown, QStringList{"连接文件必须在本软件目录内！"});
}

TEST_F(LinkEditorTest, PickerFiltersByKind) {
  open("spicture", 1);
  Form8->Button1Click();
  Form8->Button23Click();
  Form8->Label63->setCaption("sbutton");
  Form8->Button20Click();
  Form8->Label63->setCaption("slabel");  // no pictures: the filter stays
  Form8->Button2Click();
  EXPECT_EQ(fakes.pickers->filters,
            (QStringList{"Jpg files(*.Jpg *.bmp)|*.jpg;*.bmp|all files(*.*)|*.*", "all files(*.*)|*.*",
                         "Bmp files(*.bmp)|*.bmp|all files(*.*)|*.*",
                         "Bmp files(*.bmp)|*.bmp|all files(*.*)|*.*"}));
}

TEST_F(LinkEditorTest, TextFileStemOfAnAddedLinkPage) {
  album.writeIni("\\data\\slabel7.ini",
                 {{"label", "fontpic", "0"}, {"label", "line", "1"}, {"label1", "line1", "\\a.doc"}});
  album.writeText("\\data\\2l700004.txt", "old four");
  Form3->Memo1->show();
  open("slabel", 7);
  EXPECT_FALSE(Form8->button(55)->isHidden());
  Form8->SpeedButton14Click();
  EXPECT_EQ(pages(true), "2/1");
  Form8->Button59Click();
  EXPECT_EQ(Form8->Label65->caption(), "2l700005");
  EXPECT_FALSE(Form8->isEnabled());
  EXPECT_TRUE(Form17->isVisible());
  // What the text entry window's "确  定" writes under that stem.
  LinkFile::writeText(album.root(), Form8->Label65->caption(), {"abc"});
  EXPECT_EQ(album.read("\\data\\2l700005.txt"), "abc\r\n");
  LinkFile::writeText(album.root(), "2l700006", {"第一行", ""});
  EXPECT_EQ(album.read("\\data\\2l700006.txt"), AlbumFixture::toGbk("第一行\r\n\r\n"));
  EXPECT_EQ(Form17->Memo1->text(), "");
  Form17->Close();
  Form8->Button58Click();
  EXPECT_EQ(Form17->Memo1->text(), "old four");
}

TEST_F(LinkEditorTest, EmptyFirstLinkSavesNothingAndSaysWhy) {
  open("sbutton", 2);
  const QByteArray before = album.read("\\data\\sbutton2.ini");
  Form8->edit(42)->setText("\\b.doc");
  Form8->BitBtn4Click();
  EXPECT_EQ(album.read("\\data\\sbutton2.ini"), before);
  EXPECT_EQ(pages(true), "1/0");
  EXPECT_EQ(fakes.messages->shown, QStringList{kEmptyFirstLink});

  Form8->edit(41)->setText("\\a.doc");
  Form8->BitBtn4Click();
  EXPECT_EQ(pages(true), "1/1");
  const IniFile f = ini("\\data\\sbutton2.ini");
  EXPECT_EQ(f.ReadString("button1", "line1", "?"), "\\a.doc");
  EXPECT_EQ(f.ReadString("button20", "line1", "?"), "");
  EXPECT_EQ(f.ReadString("button", "line", "?"), "1");
}

TEST_F(LinkEditorTest, FileWithoutHeaderCountsZeroPages) {
  album.writeIni("\\data\\spicture3.ini", {{"picture1", "pic1", "\\x.jpg"}});
  open("spicture", 3);
  EXPECT_EQ(pages(false), "1/0");
  EXPECT_EQ(pages(true), "1/0");
  EXPECT_EQ(text(21), "\\x.jpg");
  Form8->BitBtn2Click();
  EXPECT_EQ(pages(false), "1/1");
  const IniFile f = ini("\\data\\spicture3.ini");
  EXPECT_EQ(f.ReadString("picture", "fontpic", "?"), "1");
  EXPECT_FALSE(f.ValueExists("picture1", "font1"));  // a picture file has no titles
}

TEST_F(LinkEditorTest, SavingAnEarlierPageKeepsTheCount) {
  IniRows rows{{"button", "fontpic", "5"}, {"button", "line", "0"}};
  album.writeIni("\\data\\sbutton5.ini", rows);
  open("sbutton", 5);
  Form8->SpeedButton5Click();
  EXPECT_EQ(pages(false), "2/5");
  Form8->edit(1)->setText("two");
  Form8->BitBtn2Click();
  const IniFile f = ini("\\data\\sbutton5.ini");
  EXPECT_EQ(f.ReadString("button1", "font2", "?"), "two");
  EXPECT_EQ(f.ReadString("button20", "pic2", "?"), "");
  EXPECT_EQ(f.ReadString("button", "fontpic", "?"), "5");
  EXPECT_EQ(pages(false), "2/5");
}

class LinkEditorPagesTest : public LinkEditorTest {
 protected:
  // Main button 6 with 3 link pages and 3 title pages.
  void SetUp() override {
    LinkEditorTest::SetUp();
    IniRows rows{{"button", "fontpic", "3"}, {"button", "line", "3"}};
    for (int i = 1; i <= 20; ++i)
      for (int p = 1; p <= 3; ++p) {
        const QString s = "button" + QString::number(i);
        rows.push_back({s, "font" + QString::number(p), QString("t%1.%2").arg(p).arg(i)});
        rows.push_back({s, "line" + QString::number(p), QString("l%1.%2").arg(p).arg(i)});
      }
    album.writeIni("\\data\\sbutton6.ini", rows);
    open("sbutton", 6);
  }
};

TEST_F(LinkEditorPagesTest, DeleteLastRemovesOnlyTheLastPageOfItsSet) {
  Form8->SpeedButton13Click();
  const IniFile f = ini("\\data\\sbutton6.ini");
  for (int i = 1; i <= 20; ++i) {
    const QString s = "button" + QString::number(i);
    EXPECT_FALSE(f.ValueExists(s, "line3"));
    EXPECT_TRUE(f.ValueExists(s, "line2"));
    EXPECT_TRUE(f.ValueExists(s, "font3"));
  }
  EXPECT_EQ(f.ReadString("button", "line", "?"), "2");
  EXPECT_EQ(f.ReadString("button", "fontpic", "?"), "3");
  EXPECT_EQ(pages(true), "2/2");
  EXPECT_EQ(text(41), "l2.1");
  EXPECT_EQ(pages(false), "1/3");

  // Down to nothing: page 1 of 0, empty boxes.
  Form8->SpeedButton13Click();
  Form8->SpeedButton13Click();
  EXPECT_EQ(pages(true), "1/0");
  EXPECT_EQ(text(41), "");
  Form8->SpeedButton13Click();
  EXPECT_EQ(pages(true), "1/0");
  EXPECT_EQ(ini("\\data\\sbutton6.ini").ReadString("button", "line", "?"), "0");
}

TEST_F(LinkEditorPagesTest, PreviousAndNextStopAtTheEnds) {
  Form8->SpeedButton9Click();
  EXPECT_EQ(pages(true), "1/3");
  Form8->SpeedButton10Click();
  Form8->SpeedButton10Click();
  EXPECT_EQ(pages(true), "3/3");
  EXPECT_EQ(text(60), "l3.20");
  Form8->SpeedButton10Click();
  EXPECT_EQ(pages(true), "3/3");
  // The title tab moves alone and reads titles and pictures of its page.
  Form8->SpeedButton5Click();
  EXPECT_EQ(pages(false), "2/3");
  EXPECT_EQ(text(1), "t2.1");
  EXPECT_EQ(text(21), "");
  // Add a page: page total + 1 with empty boxes; next stays, previous shows the last saved page.
  Form8->SpeedButton12Click();
  EXPECT_EQ(pages(false), "4/3");
  EXPECT_EQ(text(1), "");
  Form8->SpeedButton5Click();
  EXPECT_EQ(pages(false), "4/3");
  Form8->SpeedButton4Click();
  EXPECT_EQ(pages(false), "3/3");
  EXPECT_EQ(text(1), "t3.1");
  // Clear empties the boxes of its tab only and writes nothing.
  Form8->SpeedButton3Click();
  EXPECT_EQ(text(1), "");
  EXPECT_EQ(text(60), "l3.20");
  EXPECT_EQ(ini("\\data\\sbutton6.ini").ReadString("button1", "font3", "?"), "t3.1");
}

TEST_F(LinkEditorPagesTest, UnknownKindChangesNothing) {
  Form8->Label63->setCaption("Sbutton");
  Form8->SpeedButton10Click();
  Form8->SpeedButton13Click();
  EXPECT_EQ(pages(true), "1/3");
  EXPECT_EQ(ini("\\data\\sbutton6.ini").ReadString("button", "line", "?"), "3");
}

TEST_F(LinkEditorPagesTest, ReactivationsKeepTheFieldsWhenGuarded) {
  Form8->edit(41)->setText("typed");
  // After the text entry window: no reload at all.
  Form8->Edit71->setText("wenben");
  Form8->FormActivate();
  EXPECT_EQ(text(41), "typed");
  // After the quick link: the file is opened again but the fields stay.
  Form8->Edit71->setText("");
  Form8->Button44->setCaption("");
  Form8->FormActivate();
  EXPECT_EQ(text(41), "typed");
  // The close puts both back: the next opening loads page 1.
  Form8->Close();
  EXPECT_EQ(Form8->Button44->caption(), "Button44");
  EXPECT_EQ(Form8->Edit71->text(), "");
  open("sbutton", 6);
  EXPECT_EQ(text(41), "l1.1");
}

// Activation through the window system: the editor reloads its page only when
// it becomes active again after another of the album's windows. The picker's
// dialog (or a message box) in between changes nothing, so the picked path and
// what the user typed stay.
TEST_F(LinkEditorTest, ReactivationAfterADialogKeepsThePickAndTheTypedItems) {
  album.writeIni("\\data\\sbutton2.ini",
                 {{"button", "fontpic", "1"}, {"button", "line", "1"}, {"button1", "line1", "\\old.doc"}});
  album.writeFile("\\data\\doc\\c.doc", "x");
  open("sbutton", 2);
  ASSERT_TRUE(RealInput::activate(Form8));
  ASSERT_EQ(text(41), "\\old.doc");

  Form8->SpeedButton14Click();                        // an added page, not saved
  QTest::keyClicks(Form8->edit(41)->lineEdit(), "x");  // and an item typed on it
  fakes.pickers->files.push_back(album.path("\\data\\doc\\c.doc"));
  RealInput::click(Form8->button(25));  // "打 开" of link 3
  EXPECT_EQ(text(43), "\\data\\doc\\c.doc");
  QDialog dialog;  // the picker's own window, active while the user picks
  dialog.resize(200, 100);
  ASSERT_TRUE(RealInput::activate(&dialog));
  dialog.hide();
  ASSERT_TRUE(RealInput::activate(Form8));
  EXPECT_EQ(text(43), "\\data\\doc\\c.doc");
  EXPECT_EQ(text(41), "x");
  EXPECT_EQ(pages(true), "2/1");

  // Back from another window of the album: page 1 is loaded again.
  ASSERT_TRUE(RealInput::activate(Form6));
  ASSERT_TRUE(RealInput::activate(Form8));
  EXPECT_EQ(text(41), "\\old.doc");
  EXPECT_EQ(text(43), "");
  EXPECT_EQ(pages(true), "1/1");
}

// The caption bar is the editor's own: it shows the control edited, and a drag
// on it moves the window.
TEST_F(LinkEditorTest, CaptionBarShowsTheControlAndMovesTheWindow) {
  open("spicture", 4);
  auto* bar = Form8->findChild<CaptionBar*>("XP_Form1");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->caption(), "Spicture4");
  Form8->move(100, 100);
  const QPoint before = Form8->pos();
  RealInput::drag(bar, QPoint(100, 10), QPoint(160, 50));
  EXPECT_EQ(Form8->pos(), before + QPoint(60, 40));
  RealInput::click(bar->closeButton());
  EXPECT_FALSE(Form8->isVisible());
  EXPECT_TRUE(Form3->isEnabled());
}

}  // namespace link_editor_test
