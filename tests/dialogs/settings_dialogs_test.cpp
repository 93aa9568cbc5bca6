// The smaller settings dialogs driven through their widgets: association,
// interface list, other settings, window stretch, about and help.
#include <QLineEdit>
#include <QScrollBar>

#include "dialogs/about_box_window.h"
#include "dialogs/association_window.h"
#include "dialogs/browser_settings_window.h"
#include "dialogs/help_window.h"
#include "dialogs/other_settings_window.h"
#include "dialogs/shared_text_window.h"
#include "dialogs/skins_window.h"
#include "dialogs/stretch_window.h"
#include "dialogs/text_entry_window.h"
#include "dialogs_fixture.h"
#include "media/picture_manager_window.h"
#include "media/small_browser_window.h"
#include "media/transition_view.h"
#include "media/viewer_window.h"
#include "platform/desktop_bounds.h"
#include "platform/str_to_int.h"
#include "project/project_state.h"

namespace settings_dialogs_test {

// Opens each settings dialog over a shown main window and designer window, works its fields and
// compares the project file, the affected windows and the dialog's own state. The tests follow a
// common pattern: project() is taken before a press, then a refused or abandoned dialog must leave
// the file equal to it, and an accepted one must leave it in snapshot(). Dialogs opened by a menu
// command are reached through that command; the others are opened through DialogFrame or Show.
class SettingsDialogsTest : public DialogsTest {
 protected:
  // start() comes first with the project rows, then the windows this group needs are added; tests
  // that need more, such as Form22 and Form23, add them after this call.
  void open(IniRows rows = {}) {
    start(std::move(rows));
    windows.add(Form10, Form11, Form12, Form16, Form17, Form20, Form25, Form27, Form41, Form42);
    Form3->show();
    Form6->SetTop(-5);
    Form6->Show();
  }
  static void type(Edit* edit, const QString& text) {
    edit->lineEdit()->selectAll();
    QTest::keyClicks(edit->lineEdit(), text);
  }
};

// ---- association

TEST_F(SettingsDialogsTest, AssociationOpensWithTheStoredChoiceAndOkWritesSevenKeys) {
  open({{"form10", "checkbox3", "1"}, {"form10", "checkbox6", "1"}, {"form10", "page", "2"}});
  Form6->N3Click();
  ASSERT_TRUE(Form10->isVisible());
  EXPECT_FALSE(Form3->isEnabled());
  const bool expected[] = {false, false, true, false, false, true};
  QCheckBox* const boxes[] = {Form10->CheckBox1, Form10->CheckBox2, Form10->CheckBox3,
                              Form10->CheckBox4, Form10->CheckBox5, Form10->CheckBox6};
  // Only boxes 3 and 6 have stored keys; a box without a key must open unticked.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(boxes[k]->isChecked(), expected[k]) << k + 1;
  EXPECT_EQ(Form10->ComboBox1->currentText(), "主图像");

  // The caption bar's close writes nothing.
  click(Form10->CheckBox1);
  // Taken after the tick and before the close, so a close that stored the tick would show as a
  // difference.
  const QByteArray before = project();
  Form10->close();
  EXPECT_EQ(project(), before);
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_TRUE(Form6->isVisible());

  Form6->N3Click();
  // This click only ends in "1" if reopening has loaded the stored choice again. Had the abandoned
  // tick survived, the click would clear the box and write "0".
  click(Form10->CheckBox1);
  Form10->ComboBox1->setCurrentIndex(-1);
  click(Form10->BitBtn2);
  const char* const written[][2] = {{"checkbox1", "1"}, {"checkbox2", "0"}, {"checkbox3", "1"}, {"checkbox4", "0"},
                                     {"checkbox5", "0"}, {"checkbox6", "1"}, {"page", "-1"}};
  for (const auto& kv : written) EXPECT_EQ(value("form10", kv[0]), kv[1]) << kv[0];
  // No key beyond the seven may appear in the section, and the three that were there must not be
  // doubled.
  EXPECT_EQ(sectionLines("form10").size(), 7);
  // The closed dialog wrote nothing, so the text taken before it is still the file's content when
  // OK makes its backup.
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(Form10->isVisible());
}

// ---- interface list

class InterfaceListTest : public SettingsDialogsTest {
 protected:
  // The base SetUp has to run before open(), which uses the fixture. The album's root goes into
  // Form1's field before the interface dialog is shown.
  void SetUp() override {
    SettingsDialogsTest::SetUp();
    open();
    Form1->Edit1->setText(album.root());
    Form11->Show();
  }
  // Rows count from 1, as in the widget names, and the array from 0. The file is queued before the
  // click that asks for it.
  void pick(int row, const QString& stored) {
    fakes.pickers->files.push_back(album.path(stored));
    QPushButton* const pickers[] = {Form11->SpeedButton1, Form11->SpeedButton2, Form11->SpeedButton3,
                                    Form11->SpeedButton4, Form11->SpeedButton5, Form11->SpeedButton6};
    click(pickers[row - 1]);
  }
};

TEST_F(InterfaceListTest, OnlyInterfaceFilesOfTheAlbumsTypeEnterARow) {
  QTemporaryDir outside;
  album.writeIni("\\skins\\err.dat", {{"sys", "keep", "err"}});
  // This file passes as an interface file, because keep is "false"; only the cdrom mark makes it
  // another type than the album. It therefore gets the second message, not the first.
  album.writeIni("\\skins\\cd.dat", {{"sys", "keep", "false"}, {"sys", "cdrom", "1"}});
  album.writeFile("\\bak.dat", project());
  struct Case {
    const char* stored;
    const char* message;
  } const refused[] = {
      {"\\skins\\err.dat", "这不是介面文件，请选择正确的介面文件！"},
      {"\\skins\\missing.dat", "这不是介面文件，请选择正确的介面文件！"},
      {"\\bak.dat", "这不是介面文件，请选择正确的介面文件！"},
      {"\\sys.dat", "这不是介面文件，请选择正确的介面文件！"},
      {"\\skins\\cd.dat", "这不是同一类型的介面文件！"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.stored);
    // Accepting a file changes it, so a refused one is compared byte for byte. For the missing
    // file both reads are empty, which is why its absence is checked again after the loop: a write
    // to it would have created it.
    const QByteArray before = album.read(c.stored);
    fakes.messages->shown.clear();
    pick(1, c.stored);
    EXPECT_EQ(fakes.messages->shown, QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(album.read(c.stored), before);
    EXPECT_EQ(Form11->Edit1->text(), "");
  }
  EXPECT_FALSE(QFile::exists(album.path("\\skins\\missing.dat")));
  // Outside the album folder: the import check's message.
  IniFile(outside.filePath("far.dat"), IniFile::Place::Chosen).WriteString("sys", "keep", "false");
  fakes.pickers->files.push_back(outside.filePath("far.dat"));
  fakes.messages->shown.clear();
  click(Form11->SpeedButton2);
  EXPECT_EQ(fakes.messages->shown, QStringList{"文件不在本软件目录内，请把文件复制到本软件目录内！"});
  EXPECT_EQ(IniFile(outside.filePath("far.dat"), IniFile::Place::Chosen).ReadString("sys", "keep", ""), "false");

  album.writeIni("\\skins\\blue.dat", {{"sys", "keep", "false"}});
  pick(3, "\\skins\\blue.dat");
  EXPECT_EQ(Form11->Edit3->text(), "\\skins\\blue.dat");
  // Accepting a file sets its keep from "false" to "true".
  EXPECT_EQ(IniFile(album.path("\\skins\\blue.dat")).ReadString("sys", "keep", ""), "true");
}

TEST_F(InterfaceListTest, OkWritesTheRowsIntoTheProgramFoldersProjectFile) {
  album.writeIni("\\skins\\red.dat", {{"sys", "keep", "true"}});
  // With the loader on an interface file, rows written through it would end up in red.dat. The
  // checks below want them in the project file and want the loader back on sys.dat after OK.
  LoaderIni = std::make_unique<IniFile>(album.path("\\skins\\red.dat"));  // the loader shows an interface
  Form11->Edit1->setText("\\skins\\red.dat");
  // A row typed by hand skips the picker's checks and is stored as it stands.
  type(Form11->Edit2, "typed");
  click(Form11->BitBtn1);
  EXPECT_EQ(value("shell", "skins1"), "\\skins\\red.dat");
  EXPECT_EQ(value("shell", "skins2"), "typed");
  // An unused row is written as an empty value and not left out, so a row that was cleared does
  // not keep its old file.
  EXPECT_EQ(value("shell", "skins6"), "");
  EXPECT_EQ(IniFile(album.path("\\skins\\red.dat")).ReadString("shell", "skins1", "<none>"), "<none>");
  EXPECT_EQ(QFileInfo(LoaderIni->FileName()).fileName(), "sys.dat");
  EXPECT_FALSE(Form11->isVisible());

  Form11->Show();
  click(Form11->Button1);  // "清  空"
  // The rows are cleared only on screen; leaving this way must keep the stored ones.
  click(Form11->BitBtn2);  // "退  出" writes nothing
  EXPECT_EQ(value("shell", "skins1"), "\\skins\\red.dat");
}

// ---- other settings

TEST_F(SettingsDialogsTest, TransparencyPreviewAndExitWritesNothing) {
  open({{"form25", "checkbox5", "200"}});
  const QByteArray before = project();
  Form6->N10Click();
  ASSERT_TRUE(Form25->isVisible());
  Form* const windows4[] = {Form3, Form13, Form14, Form15};
  // Opening the dialog is enough to apply the stored 200 to all four windows, before anything is
  // moved.
  for (Form* w : windows4) EXPECT_TRUE(w->AlphaBlend() && w->AlphaBlendValue() == 200) << w->objectName().toStdString();
  Form25->ScrollBar1->setFocus();
  Form25->ScrollBar1->setValue(100);
  QTest::keyClick(Form25->ScrollBar1, Qt::Key_Left);
  QTest::keyClick(Form25->ScrollBar1, Qt::Key_Left);
  const int moved = Form25->ScrollBar1->value();  // two steps, in the style's direction
  ASSERT_EQ(std::abs(moved - 100), 2);
  for (Form* w : windows4) EXPECT_EQ(w->AlphaBlendValue(), moved);
  click(Form25->BitBtn2);
  // Leaving turns blending off on the four windows even though the section still stores 200; the
  // value is not put back as the window's state.
  for (Form* w : windows4) EXPECT_FALSE(w->AlphaBlend());
  EXPECT_EQ(project(), before);
  EXPECT_FALSE(Form25->isVisible());
}

TEST_F(SettingsDialogsTest, OtherSettingsOkWritesTheSectionAndPlacesTheMainWindow) {
  open({{"form3", "align", "alnone"}, {"form3", "top", "30"}, {"form3", "left", "40"}, {"form3", "height", "400"},
        {"form3", "width", "600"}});
  Form6->N10Click();
  click(Form25->CheckBox7);
  Form25->ComboBox1->setCurrentIndex(23);
  EXPECT_EQ(Form25->ComboBox1->currentText(), "主标题3");
  click(Form25->BitBtn1);
  // The keys are compared in writing order, which is not numeric: checkbox9 stands before
  // checkbox6, and checkbox5 comes near the end because it holds the transparency value and not a
  // tick. With nothing stored it is 255. down is the list index, here 23.
  EXPECT_EQ(sectionLines("form25"),
            QStringList({"checkbox1=0", "checkbox2=0", "checkbox3=0", "checkbox4=0", "checkbox9=0", "checkbox6=0",
                         "checkbox7=1", "checkbox8=0", "checkbox5=255", "down=23"}));
  // The main window takes its place from the [form3] rows given at the start, since OK in this
  // dialog also places that window.
  EXPECT_EQ(Form3->Left(), 40);
  EXPECT_EQ(Form3->Top(), 30);
  EXPECT_EQ(Form3->Width(), 600);
  EXPECT_EQ(Form3->Height(), 400);
  EXPECT_FALSE(Form25->isVisible());
  EXPECT_TRUE(Form14->isEnabled());
}

// A main window size no screen can show: the window takes at most the
// screens' size, each way; the album keeps its numbers.
TEST_F(SettingsDialogsTest, OtherSettingsOkPlacesAMainWindowOfAnySizeWithinTheScreens) {
  const QSize desktop = DesktopBounds::size();
  ASSERT_TRUE(desktop.isValid());
  // Both ways of placing the window are tried, because the limit must hold whether the stored
  // numbers are used directly or the alignment is automatic.
  for (const char* align : {"alnone", "auto"}) {
    SCOPED_TRACE(align);
    open({{"form3", "align", align}, {"form3", "height", "20000"}, {"form3", "width", "20000"}});
    Form6->N10Click();
    click(Form25->BitBtn1);
    EXPECT_LE(Form3->Width(), desktop.width());
    EXPECT_LE(Form3->Height(), desktop.height());
    // Only the window is limited. Writing the limited size back would change an album made for a
    // larger screen.
    EXPECT_EQ(value("form3", "width"), "20000");
    EXPECT_EQ(value("form3", "height"), "20000");
    // The windows are cleared so that the next pass can start and add them afresh.
    windows.clear();
  }
}

// ---- shared text settings

TEST_F(SettingsDialogsTest, SharedTextChecksNumbersKeepsUnselectedListsAndReadsBack) {
  open({{"memo", "Bevelkind", "soft"}});
  // The control gets a bevel that differs from the stored text, so the checks can tell the file's
  // value from the control's.
  Form3->Memo1->setBevelKind(Memo::BevelTile);
  Form3->N63Click();
  ASSERT_TRUE(Form16->isVisible());
  EXPECT_FALSE(Form3->isEnabled());
  EXPECT_EQ(Form16->PageControl1->tabText(0), "大小位置");
  EXPECT_EQ(Form16->PageControl1->tabText(1), "其它设置");

  // A bad number: its page and field are shown, nothing is written.
  type(Form16->Edit3, "1o");
  // The other page is brought to the front, so the refusal has to switch back to the page of the
  // bad field before it can give that field the focus.
  Form16->PageControl1->setActivePage(Form16->TabSheet2);
  const QByteArray before = project();
  click(Form16->BitBtn1);
  EXPECT_EQ(fakes.messages->errors, QStringList{"'1o' is not a valid integer value"});
  EXPECT_EQ(project(), before);
  EXPECT_EQ(Form16->PageControl1->activePage(), Form16->TabSheet1);
  EXPECT_EQ(Form16->focusWidget(), static_cast<QWidget*>(Form16->Edit3->lineEdit()));
  EXPECT_TRUE(Form16->isVisible());

  type(Form16->Edit3, "12");
  Form16->ComboBox1->setCurrentIndex(1);
  // With no item chosen there is no text to write, so the key must be left alone and not emptied.
  Form16->ComboBox2->setCurrentIndex(-1);
  click(Form16->BitBtn1);
  EXPECT_EQ(value("memo", "top"), "12");
  EXPECT_EQ(value("memo", "Alignment"), "center");
  EXPECT_EQ(value("memo", "Bevelkind"), "soft");  // no item: the stored key stays
  EXPECT_EQ(snapshot(), before);
  // The written section is applied to the live text at once: top 12 and centred, without reopening
  // anything.
  EXPECT_EQ(Form3->Memo1->top(), 12);
  EXPECT_EQ(Form3->Memo1->alignment(), Memo::Center);
  EXPECT_EQ(Form3->Memo1->bevelKind(), Memo::BevelTile);  // "soft" names no bevel: kept
  EXPECT_FALSE(Form16->isVisible());
  EXPECT_TRUE(Form3->isEnabled());
}

// ---- picture browser settings

TEST_F(SettingsDialogsTest, BrowserSettingsCheckEveryNumberAndLeaveTheSmallBrowsersSize) {
  open();
  windows.add(Form22, Form23);
  // The dialog fills its fields from the live controls when it opens, so these sizes have to be
  // set before the command. The 84, 30 and 20 written later come from here, as does the 138 for
  // the small browser.
  Form3->Panel1->setBounds(20, 30, 84, 41);
  Form22->resize(138, 150);
  Form3->N74Click();
  ASSERT_TRUE(Form23->isVisible());
  EXPECT_EQ(Form23->PageControl1->tabText(2), "小图像浏览器");

  // A bad number on the third page: that page and field are shown, nothing is written.
  type(Form23->Edit7, "x");
  const QByteArray before = project();
  click(Form23->BitBtn1);
  EXPECT_EQ(fakes.messages->errors, QStringList{"'x' is not a valid integer value"});
  EXPECT_EQ(project(), before);
  EXPECT_EQ(Form23->PageControl1->activePage(), Form23->TabSheet3);
  EXPECT_EQ(Form23->focusWidget(), static_cast<QWidget*>(Form23->Edit7->lineEdit()));
  // The first page's numbers were good, yet the panel is still 41 high: nothing is applied until
  // every page has been checked.
  EXPECT_EQ(Form3->Panel1->height(), 41);

  type(Form23->Edit7, "200");
  type(Form23->Edit1, "90");
  click(Form23->BitBtn1);
  // Only the height was retyped, from 41 to 90; the other three go back as they were read.
  EXPECT_EQ(sectionLines("picshell").mid(0, 4), QStringList({"height=90", "width=84", "top=30", "left=20"}));
  EXPECT_EQ(value("form22", "height"), "200");
  EXPECT_EQ(value("form22", "width"), "138");
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(Form3->Panel1->geometry(), QRect(20, 30, 84, 90));
  EXPECT_EQ(Form22->size(), QSize(138, 150));  // until the next load
  EXPECT_FALSE(Form23->isVisible());
  EXPECT_TRUE(Form3->isEnabled());
}

// ---- window stretch

TEST_F(SettingsDialogsTest, StretchGroupsAndTheirEightKeys) {
  open();
  DialogFrame::open(Form20);
  Form20->CheckBox3->setChecked(true);
  // The box is ticked by code first, so that the click has something to untick and the test goes
  // through the user's path.
  click(Form20->CheckBox3);  // unticked by the user
  for (QWidget* w : {static_cast<QWidget*>(Form20->Label2), static_cast<QWidget*>(Form20->Edit2),
                     static_cast<QWidget*>(Form20->Label4), static_cast<QWidget*>(Form20->ComboBox2),
                     static_cast<QWidget*>(Form20->CheckBox4)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(Form20->Edit1->isEnabled());

  Form20->Edit1->setText("12");
  // The field is disabled at this point, but its number is checked all the same: a bad value in a
  // switched-off group still stops OK.
  Form20->Edit2->setText("x");
  Form20->ComboBox1->setCurrentIndex(6);
  const QByteArray before = project();
  click(Form20->BitBtn2);
  EXPECT_EQ(fakes.messages->errors, QStringList{"'x' is not a valid integer value"});
  EXPECT_EQ(project(), before);
  EXPECT_TRUE(Form20->isVisible());

  Form20->Edit2->setText("-4");
  click(Form20->BitBtn2);
  // The switched-off second group is written too, with its -4. A negative extent is accepted; only
  // text that is no number is refused.
  EXPECT_EQ(sectionLines("form20"), QStringList({"right=0", "extent=12", "appear=6", "move=0", "down=0",
                                                 "extent2=-4", "appear2=0", "move2=0"}));
  EXPECT_EQ(Form20->ComboBox1->itemText(6), "装饰框架1");
  EXPECT_FALSE(Form20->isVisible());
  EXPECT_TRUE(Form3->isEnabled());
}

// ---- about and help

TEST_F(SettingsDialogsTest, EighthPressShowsTheHiddenPictureUntilADesignerClose) {
  open();
  Form6->N27Click();
  ASSERT_TRUE(Form12->isVisible());
  // Right presses count like left ones: seven of them show nothing and the left press after them
  // is the eighth.
  for (int k = 1; k <= 7; ++k) QTest::mouseClick(Form12->Label1, Qt::RightButton);
  // isVisibleTo asks about the picture as if the dialog were showing, so the same check works
  // after the close.
  EXPECT_FALSE(Form12->Image1->isVisibleTo(Form12));
  QTest::mouseClick(Form12->Label1, Qt::LeftButton);
  EXPECT_TRUE(Form12->Image1->isVisibleTo(Form12));
  // Closed while the picture manager shows: only the manager comes back.
  Form42->show();
  Form42->setEnabled(false);
  click(Form12->Button1);
  EXPECT_TRUE(Form42->isEnabled());
  // Closing towards the picture manager leaves the picture showing. It is hidden only by a close
  // with the manager hidden, which also gives back the main window.
  EXPECT_TRUE(Form12->Image1->isVisibleTo(Form12));
  Form42->hide();
  Form6->N27Click();
  click(Form12->Button1);
  EXPECT_FALSE(Form12->Image1->isVisibleTo(Form12));
  EXPECT_TRUE(Form3->isEnabled());
  // A new showing needs eight new presses.
  Form6->N27Click();
  for (int k = 1; k <= 7; ++k) QTest::mouseClick(Form12->Label1, Qt::LeftButton);
  EXPECT_FALSE(Form12->Image1->isVisibleTo(Form12));
}

TEST_F(SettingsDialogsTest, HelpListsTheKeysOfTheSlideShowOrOfBrowsing) {
  open();
  for (bool slideShow : {true, false}) {
    SCOPED_TRACE(slideShow);
    // The state of PicShow1 is set before the opening, because the help chooses its heading and
    // lines from it at that moment. The second pass reuses the dialog, so the lines hidden in the
    // first must come back.
    Form27->PicShow1->setVisible(slideShow);
    DialogFrame::open(Form41);
    EXPECT_EQ(Form41->label(1)->caption(), slideShow ? "<Tessaly>具有图片转换效果功能，其快捷操作如下："
                                                     : "<Tessaly>可以浏览Bmp、Jpg格式的图片，其快捷操作如下：");
    // Labels 3 to 10 belong to browsing and 16 to 20 to the slide show, so one group is hidden
    // whenever the other shows; label 2 serves both.
    for (int k = 3; k <= 10; ++k) EXPECT_EQ(Form41->label(k)->isVisibleTo(Form41), !slideShow) << k;
    for (int k = 16; k <= 20; ++k) EXPECT_EQ(Form41->label(k)->isVisibleTo(Form41), slideShow) << k;
    EXPECT_TRUE(Form41->label(2)->isVisibleTo(Form41));
    click(Form41->XP_Button1);
    EXPECT_FALSE(Form41->isVisible());
    EXPECT_TRUE(Form27->isEnabled());
  }
}

}  // namespace settings_dialogs_test
