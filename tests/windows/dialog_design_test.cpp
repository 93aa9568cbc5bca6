// Editing the about and system settings windows in place: placing, selecting,
// dragging, the window commands and the controls' property commands.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "editing/focus_outline.h"
#include "platform/page_control.h"
#include "windows/dialog_commands.h"
#include "windows_fixture.h"

namespace dialog_design_test {

// Most commands here find their target through CurrentControlSection, the section name of the
// selected control. A hover sets it, or a test assigns it directly. Form6's Label2 is separate: it
// names the control waiting to be placed, and is empty when none waits.
class DialogDesignTest : public WindowsTest {
 protected:
  // In each section caption is the on text and caption2 the off text. Extra rows follow these, and
  // all of them are stored before the windows start. Form15 is activated by a direct call, so its
  // setup does not hang on the desktop giving it the focus.
  void startDesign(IniRows extra = {}) {
    IniRows rows = {{"sys", "keep", "false"},
                    {"lines", "caption", "关闭连接"},
                    {"lines", "caption2", "启动连接"},
                    {"wav", "caption", "关闭提示音"},
                    {"wav", "caption2", "启动提示音"}};
    rows.insert(rows.end(), extra.begin(), extra.end());
    start(rows);
    designTime();
    Form14->show();
    Form15->show();
    Form15->FormActivate();
  }
  // Press and release fall on the same point with no move between, so this selects or places but
  // drags nothing.
  static void press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(w, b, {}, p);
    QTest::mouseRelease(w, b, {}, p);
  }
};

TEST_F(DialogDesignTest, APressPlacesThePendingControlOfThatWindowOnly) {
  startDesign();
  Form6->Label2->setCaption("lines");
  // The pressed point becomes the control's top left corner and the size is the default one: (40,
  // 90) gives left 40, top 90, width 80, height 40. The keys below are joined as top, left,
  // height, width, hence "90,40,40,80".
  press(Form15->Image2, QPoint(40, 90));
  SpeedButton* b = Form15->SpeedButton39;
  EXPECT_TRUE(b->isVisibleTo(Form15));
  EXPECT_EQ(b->geometry(), QRect(40, 90, 80, 40));
  EXPECT_EQ(b->caption(), "关闭连接");
  EXPECT_EQ(key("lines", "visible"), "true");
  EXPECT_EQ(key("lines", "top") + "," + key("lines", "left") + "," + key("lines", "height") + "," +
                key("lines", "width"),
            "90,40,40,80");
  EXPECT_TRUE(backupTaken());
  EXPECT_TRUE(undo_.isEnabled());
  EXPECT_EQ(Form6->Label2->caption(), "");
  // Qt stacks child widgets in the order of the children list, so index 0 lies beneath all the
  // others.
  EXPECT_EQ(Form15->children().indexOf(Form15->Image1), 0) << "the background goes to the back";

  // A control of the other window stays pending; a right press drops it.
  IniFile::waitForSaves();  // the backups taken so far are on disk
  // With the earlier backup gone, backupTaken speaks only for the presses that follow. The wait
  // has to come first, or a save still under way could put the file back after its removal.
  QFile::remove(album_.path("\\bak.dat"));
  // The section mailii belongs to Label39 on Form14, so a left press on Form15 must neither place
  // it nor forget it.
  Form6->Label2->setCaption("mailii");
  press(Form15->Image2, QPoint(10, 10));
  EXPECT_EQ(Form6->Label2->caption(), "mailii");
  EXPECT_FALSE(backupTaken());
  press(Form15->Image2, QPoint(10, 10), Qt::RightButton);
  EXPECT_EQ(Form6->Label2->caption(), "");

  // On the about window the title is placed with its own look.
  Form6->Label2->setCaption("mailii");
  press(Form14->Image2, QPoint(12, 30));
  EXPECT_EQ(Form14->Label39->geometry(), QRect(12, 30, 73, 17));
  EXPECT_EQ(Form14->Label39->caption(), "给我写信");
  EXPECT_EQ(Form14->Label39->color(), 15780518);
  EXPECT_FALSE(Form14->Label39->transparent());

  // Play mode places nothing.
  write("sys", "keep", "true");
  Form6->Label2->setCaption("wav");
  press(Form15->Image2, QPoint(10, 10));
  EXPECT_FALSE(Form15->SpeedButton38->isVisibleTo(Form15));
}

TEST_F(DialogDesignTest, HoverSelectsAButtonAndSetsItsMenu) {
  album_.writeWav("\\data\\w.wav");
  // The picture row names a file this test never writes; N18 is expected to be ticked all the
  // same, from the stored row.
  startDesign({{"wav", "sound", "\\data\\w.wav"}, {"wav", "picture", "\\data\\g.bmp"}});
  SpeedButton* b = Form15->SpeedButton38;
  b->show();
  // No flat row is stored for wav, so the tick expected on N17 comes from the button's live state.
  b->setFlat(true);
  Form7->Timer1->setEnabled(true);
  moveOver(b, QPoint(5, 5));
  EXPECT_EQ(CurrentControlSection, "wav");
  EXPECT_TRUE(Form15->N17->isChecked());
  EXPECT_FALSE(Form15->N21->isChecked());
  EXPECT_TRUE(Form15->N18->isChecked());
  EXPECT_TRUE(Form15->N22->isChecked());
  EXPECT_TRUE(Form15->N7->isVisible());
  EXPECT_TRUE(Form7->Timer2->enabled()) << "the palette slides out";

  Form15->SpeedButton1->show();
  moveOver(Form15->SpeedButton1, QPoint(6, 6));
  EXPECT_EQ(CurrentControlSection, "ok");
  EXPECT_FALSE(Form15->N7->isVisible()) << "no off text for OK";
  EXPECT_FALSE(Form15->N18->isChecked());

  // The designer hidden: nothing is selected.
  Form6->hide();
  // The mouse is over the wav button again, but the section must stay at the ok of the move
  // before.
  moveOver(b, QPoint(5, 5));
  EXPECT_EQ(CurrentControlSection, "ok");
}

TEST_F(DialogDesignTest, DraggingAButtonNeedsItsMoveItemAndTheReleaseStoresIt) {
  startDesign();
  SpeedButton* b = Form15->SpeedButton38;
  b->setBounds(100, 50, 80, 40);
  b->show();
  // N4 is still unticked, so the button stays put. The release stores its position even so, but as
  // nothing changed no backup is made.
  drag(b, QPoint(10, 10), QPoint(25, 14));
  EXPECT_EQ(b->pos(), QPoint(100, 50));
  EXPECT_EQ(key("wav", "top"), "50");
  EXPECT_EQ(key("wav", "left"), "100");
  EXPECT_FALSE(backupTaken()) << "nothing moved";

  Form15->N4->setChecked(true);
  // The pointer travels 15 right and 4 down, so the button goes from (100, 50) to (115, 54).
  drag(b, QPoint(10, 10), QPoint(25, 14));
  EXPECT_EQ(b->pos(), QPoint(115, 54));
  EXPECT_EQ(key("wav", "left"), "115");
  EXPECT_TRUE(backupTaken());
}

// A null rectangle means that no outline is shown. With N16 ticked, a release on a button outlines
// that button's geometry in the window, and one on the background outlines the whole window.
TEST_F(DialogDesignTest, TheOutlineFollowsTheReleaseWhileItsSwitchIsOn) {
  startDesign();
  SpeedButton* b = Form15->SpeedButton38;
  b->setBounds(100, 50, 80, 40);
  b->show();
  press(b, QPoint(5, 5));
  EXPECT_TRUE(FocusOutline::shown(Form15).isNull());
  Form6->N16->setChecked(true);
  press(b, QPoint(5, 5));
  EXPECT_EQ(FocusOutline::shown(Form15), QRect(100, 50, 80, 40));
  press(Form15->Image2, QPoint(300, 300));
  EXPECT_EQ(FocusOutline::shown(Form15), Form15->rect());
}

TEST_F(DialogDesignTest, TheBackgroundMenuMovesTheWindowAndOpensTheFrameDialog) {
  startDesign();
  Form15->SetBounds(300, 200, 487, 349);
  // The same drag is made twice, first with N2 unticked and then ticked. It goes 10 right and 5
  // down, so only the second one takes the window from (300, 200) to (310, 205).
  drag(Form15->Image2, QPoint(50, 50), QPoint(60, 55));
  EXPECT_EQ(QPoint(Form15->Left(), Form15->Top()), QPoint(300, 200));
  Form15->N2->setChecked(true);
  drag(Form15->Image2, QPoint(50, 50), QPoint(60, 55));
  EXPECT_EQ(QPoint(Form15->Left(), Form15->Top()), QPoint(310, 205));

  // Label1 tells which window is being edited: these tests set "4" where closing a dialog must
  // enable Form15 again, and "5" for Form14.
  Form6->Label1->setCaption("4");
  // While the frame dialog is open the edited window is disabled and Form6 hidden. Closing it
  // through BitBtn2 has to undo both, or the user would be left with a window that takes no input.
  Form15->N6->trigger();
  EXPECT_EQ(Form9->Caption(), "Form15Shape");
  EXPECT_TRUE(Form9->isVisible());
  EXPECT_FALSE(Form9->Edit1->isEnabled());
  EXPECT_FALSE(Form9->CheckBox1->isEnabled());
  EXPECT_EQ(Form9->Edit5->text(), "3");
  EXPECT_FALSE(Form15->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  Form9->BitBtn2Click();
  EXPECT_TRUE(Form15->isEnabled());
  EXPECT_TRUE(Form6->isVisible());

  // The window settings: the dialog turns to this window's page.
  Form15->N1->trigger();
  EXPECT_EQ(Form5->PageControl1->activePage(), Form5->TabSheet7);
  EXPECT_TRUE(Form5->GroupBox19->isVisibleTo(Form5->TabSheet7));
  EXPECT_TRUE(Form5->Button10->isVisibleTo(Form5));
}

TEST_F(DialogDesignTest, TheMenusPopUpOnlyAtDesignTime) {
  startDesign();
  Form15->SpeedButton38->show();
  // The reset drops the menu state that startDesign's activation set up, so the first request must
  // open nothing. The second FormActivate below sets it up again, and the very same event then
  // opens the menu.
  PopupMenus::reset();
  QTest::mouseClick(Form15->SpeedButton38, Qt::RightButton, {}, QPoint(5, 5));
  // A QTest click on a widget delivers only the mouse events. The context menu event, which the
  // window system would add on a real right click, therefore has to be sent by hand.
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), Form15->SpeedButton38->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(Form15->SpeedButton38, &request);
  EXPECT_FALSE(Form15->PopupMenu1->isVisible());
  Form15->FormActivate();
  QCoreApplication::sendEvent(Form15->SpeedButton38, &request);
  EXPECT_TRUE(Form15->PopupMenu1->isVisible());
  Form15->PopupMenu1->close();
}

// ---- property commands

TEST_F(DialogDesignTest, DeleteResetsTheButtonToItsDefaultRecord) {
  // The button starts with a look and rows that differ from the defaults, so each value found
  // reset below was really written by the delete.
  startDesign({{"wav", "visible", "true"}, {"wav", "sound", "\\data\\w.wav"}, {"wav", "flat", "1"}});
  SpeedButton* b = Form15->SpeedButton38;
  b->show();
  b->setFlat(true);
  b->setCaption("x");
  CurrentControlSection = "wav";
  Form15->N15->trigger();
  // The whole default record is compared, key by key. Having no picture is stored as the text
  // "false", whereas having no sound is stored as an empty text.
  const char* expected[][2] = {{"sound", ""},          {"cursor", "0"},        {"ltems", "1"},
                               {"caption", "关闭提示音"}, {"caption2", "启动提示音"}, {"top", "0"},
                               {"left", "0"},          {"height", "40"},       {"width", "80"},
                               {"picture", "false"},   {"flat", "0"},          {"font.charset", "1"},
                               {"font.color", "-2147483640"}, {"font.height", "-11"}, {"font.name", "宋体"},
                               {"font.size", "10"},    {"visible", "false"},   {"font.style.fsbold", "0"},
                               {"font.style.fsitalic", "0"}, {"font.style.fsunderline", "0"},
                               {"font.style.fsstrikeout", "0"}};
  for (const auto& e : expected) EXPECT_EQ(key("wav", e[0]), QString::fromUtf8(e[1])) << e[0];
  EXPECT_FALSE(b->isVisibleTo(Form15));
  EXPECT_FALSE(b->flat());
  EXPECT_EQ(b->caption(), "x") << "the live caption stays";
  EXPECT_EQ(b->fontProps().size(), 10);
  EXPECT_TRUE(backupTaken());

  // A title of the about window.
  CurrentControlSection = "htmii";
  Form14->N40->trigger();
  EXPECT_EQ(key("htmii", "caption"), "我的主页");
  EXPECT_EQ(key("htmii", "color"), "15780518");
  EXPECT_EQ(key("htmii", "font.color"), "-2147483616");
  EXPECT_EQ(key("htmii", "height"), "17");
  EXPECT_EQ(key("htmii", "line"), "<none>") << "the address stays";
}

TEST_F(DialogDesignTest, TheDesignersDeleteOfAnotherControlWritesNothing) {
  startDesign();
  const QByteArray before = project();
  CurrentControlSection = "sbutton3";
  {
    // One delete command of the designer reaches all three handlers, and each has to decide by
    // CurrentControlSection whether the control is its own. The scope makes them one command. For
    // sbutton3 none of them may write or take a backup.
    UndoBackup::Scope command;
    Form15->N15Click();
    Form14->N15Click();
    Form14->N40Click();
  }
  EXPECT_EQ(project(), before);
  EXPECT_FALSE(backupTaken());

  // The control of one of the windows: one backup, undo brings it back.
  CurrentControlSection = "wav";
  {
    UndoBackup::Scope command;
    Form15->N15Click();
    Form14->N15Click();
    Form14->N40Click();
  }
  // Only the Form15 handler owns wav. The backup must hold the project as it was before the
  // command, so one undo returns to that state even though three handlers ran.
  EXPECT_EQ(album_.read("\\bak.dat"), before);
}

TEST_F(DialogDesignTest, OffTextMustDifferFromTheOnText) {
  startDesign();
  Form15->SpeedButton39->show();
  moveOver(Form15->SpeedButton39, QPoint(3, 3));
  const QByteArray before = project();
  // The answer equals the button's on text, which the switch could not be told apart from, so it
  // is refused with a beep and a message before anything is stored.
  fakes_.input->replies.push_back({true, "关闭连接"});
  Form15->N7->trigger();
  EXPECT_EQ(fakes_.messages->beeps, 1);
  EXPECT_EQ(fakes_.messages->shown, QStringList{"名称相同，请重新输入。"});
  EXPECT_EQ(project(), before);
  EXPECT_FALSE(backupTaken());

  Form15->N7->trigger();  // cancelled
  EXPECT_EQ(project(), before);
  // With no reply queued the input box counts as cancelled. It was still opened on the stored off
  // text, which shows that the refused answer was not kept.
  EXPECT_EQ(fakes_.input->initialValues.last(), "启动连接");

  fakes_.input->replies.push_back({true, "连接已关"});
  Form15->N7->trigger();
  EXPECT_EQ(key("lines", "caption2"), "连接已关");
  EXPECT_EQ(Form15->SpeedButton39->caption(), "启动连接") << "the live caption waits for the next switch";
  EXPECT_TRUE(backupTaken());
}

TEST_F(DialogDesignTest, FontAndHoverFontWriteTheirKeys) {
  startDesign();
  CurrentControlSection = "ok2";
  QFont font("宋体");
  font.setPointSize(12);
  font.setItalic(true);
  font.setStrikeOut(true);
  fakes_.pickers->fonts.push_back(font);
  Form14->N16->trigger();
  EXPECT_EQ(key("ok2", "font.style.fsitalic"), "1");
  EXPECT_EQ(key("ok2", "font.style.fsstrikeout"), "1");
  EXPECT_EQ(key("ok2", "font.style.fsbold"), "0");
  EXPECT_EQ(key("ok2", "font.style.fsunderline"), "0");
  EXPECT_EQ(key("ok2", "font.size"), "12");
  EXPECT_TRUE(Form14->SpeedButton1->fontProps().hasStyle(VclFont::Italic));

  // Cancelled: nothing written, no backup.
  IniFile::waitForSaves();  // the backups taken so far are on disk
  QFile::remove(album_.path("\\bak.dat"));
  const QByteArray before = project();
  // No font is queued at this point, so the picker behaves as if the user had cancelled it.
  CurrentControlSection = "htmii";
  Form14->N34->trigger();
  EXPECT_EQ(project(), before);
  EXPECT_FALSE(backupTaken());

  QFont hover("宋体");
  hover.setBold(true);
  // The hover font goes to the keys ending in 2 and must leave the plain ones unwritten, or the
  // normal look would change with it. The live label shows the picked font at once.
  fakes_.pickers->fonts.push_back(hover);
  Form14->N34->trigger();
  EXPECT_EQ(key("htmii", "font.style.fsbold2"), "1");
  EXPECT_EQ(key("htmii", "font.style.fsbold"), "<none>");
  EXPECT_TRUE(Form14->Label38->fontProps().hasStyle(VclFont::Bold));
}

TEST_F(DialogDesignTest, PickedFilesAreImportedIntoTheAlbum) {
  album_.writeWav("\\data\\snd\\c.wav");
  startDesign();
  CurrentControlSection = "htmii";
  // The handler reads the item's tick, and calling it directly skips the toggle that a trigger of
  // a checkable item makes. The tick is therefore set first, here and in the later tests that call
  // a Click handler.
  Form14->N36->setChecked(true);
  fakes_.pickers->files.push_back(album_.path("\\data\\snd\\c.wav"));
  Form14->N36Click();
  // A file inside the album is stored by its path from the album folder, with a leading backslash,
  // so the project holds no absolute path.
  EXPECT_EQ(key("htmii", "sound"), "\\data\\snd\\c.wav");
  EXPECT_EQ(fakes_.pickers->filters.last(), "Sound files(*.wav *.mp3)|*.wav;*.mp3|all files(*.*)|*.*");

  // A glyph from outside the album that the user does not copy in: "false".
  QTemporaryDir outside;
  // The directory lies outside the album and is removed when the test ends. The picture is a real
  // BMP, so the refusal comes from its place and not from unreadable data.
  const QString bmp = outside.filePath("g.bmp");
  QImage(8, 8, QImage::Format_RGB32).save(bmp, "BMP");
  CurrentControlSection = "ok";
  Form15->N18->setChecked(true);
  fakes_.pickers->files.push_back(bmp);
  Form15->N18Click();
  EXPECT_EQ(fakes_.messages->shown.last(), "文件不在本软件目录内，请把文件复制到本软件目录内！");
  EXPECT_EQ(key("ok", "picture"), "false");

  // Unticked: no glyph.
  Form15->N18->setChecked(false);
  Form15->N18Click();
  EXPECT_EQ(key("ok", "picture"), "false");
  EXPECT_TRUE(Form15->SpeedButton1->glyph().isNull());
}

TEST_F(DialogDesignTest, SmallCommandsWriteTheirFlags) {
  startDesign();
  CurrentControlSection = "mailii";
  // Each handler must both store its flag under mailii and, for the cursor and the automatic size,
  // change the live Label39.
  Form14->N37->setChecked(true);
  Form14->N37Click();
  Form14->N38->setChecked(true);
  Form14->N38Click();
  Form14->N41->setChecked(true);
  Form14->N41Click();
  EXPECT_EQ(key("mailii", "cursor"), "-21");
  EXPECT_EQ(key("mailii", "transparent"), "1");
  EXPECT_EQ(key("mailii", "autosize"), "1");
  EXPECT_EQ(Form14->Label39->cursorNumber(), -21);
  EXPECT_TRUE(Form14->Label39->autoSize());

  // Link target: an empty answer stores the built-in address; cancel nothing.
  fakes_.input->replies.push_back({true, ""});
  Form14->N31Click();
  EXPECT_EQ(key("mailii", "line"), "webmaster@example.com");
  EXPECT_EQ(fakes_.input->prompts.last(), "请输入你的电邮地址：");

  CurrentControlSection = "music";
  Form15->N17->setChecked(true);
  Form15->N17Click();
  EXPECT_EQ(key("music", "flat"), "1");
  EXPECT_TRUE(Form15->SpeedButton37->flat());

  // General settings fills the property dialog and shows it.
  Form15->SpeedButton37->setBounds(5, 6, 80, 40);
  Form15->N14Click();
  EXPECT_EQ(Form4->Caption(), "music");
  EXPECT_EQ(Form4->Edit3->text(), "6");
  EXPECT_EQ(Form4->ComboBox1->currentIndex(), 1);
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_FALSE(Form15->isEnabled());
  Form6->Label1->setCaption("4");
  Form4->close();
  EXPECT_TRUE(Form15->isEnabled());
}

}  // namespace dialog_design_test
