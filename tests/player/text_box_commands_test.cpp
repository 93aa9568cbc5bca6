/*
 * Checks the commands and dragging of the text box Memo1 in design mode. Handlers are called
 * directly on the form in most tests, while one test sends real mouse events to the shown window.
 * A command acts on the control named by the shared CurrentControlSection, which a mouse drag sets
 * itself and a direct command call needs set beforehand. Results are read in two places, the live
 * box and the stored [memo] keys, and the backup file shows whether an undo point was taken.
 */
#include "living_parts_fixture.h"

#include <QMenu>

#include "support/real_input.h"
#include "support/waits.h"

namespace text_box_commands_test {

class TextBox : public LivingPartsTest {
 protected:
  void SetUp() override {
    LivingPartsTest::SetUp();
    // The stored top of 7 differs from the live y of 40 set below, so a test can tell a value read
    // from the box from one left in the file.
    startAlbum({{"sys", "keep", "false"}, {"memo", "visible", "true"}, {"memo", "top", "7"}});
    form_->Memo1->setBounds(30, 40, 161, 25);
    form_->Memo1->show();
    designMode();
  }
};

TEST_F(TextBox, DragStoresThePlaceAfterTheBackup) {
  // The box moves by the pointer's distance from the pressed point: (15, 25) less (5, 5) is (10,
  // 20), which takes it from (30, 40) to (40, 60).
  form_->Memo1MouseDown(5, 5);
  form_->Memo1MouseMove(true, 15, 25);
  EXPECT_EQ(form_->Memo1->pos(), QPoint(40, 60));
  EXPECT_EQ(CurrentControlSection, "memo");
  form_->Memo1MouseUp();
  EXPECT_EQ(project("memo", "top"), "60");
  EXPECT_EQ(project("memo", "left"), "40");
  EXPECT_TRUE(backupTaken());

  // "移动" unticked: no move, no backup, the place is still written.
  IniFile::waitForSaves();  // the backups taken so far are on disk
  // With the old backup gone, the next check answers for the unticked move alone.
  QFile::remove(album_.path("\\bak.dat"));
  form_->N61->setChecked(false);
  form_->Memo1MouseMove(true, 50, 50);
  form_->Memo1MouseUp();
  EXPECT_EQ(form_->Memo1->pos(), QPoint(40, 60));
  EXPECT_FALSE(backupTaken());
}

TEST_F(TextBox, NoBorderAndFlatLookAreWrittenAndShown) {
  // No mouse press selects the box here, so the section is set by hand; without it the commands
  // would write nothing.
  CurrentControlSection = "memo";
  form_->N66->setChecked(true);
  form_->N66Click();
  EXPECT_EQ(project("memo", "BorderStyle"), "bsnone");
  EXPECT_EQ(form_->Memo1->borderStyle(), Memo::BorderNone);
  EXPECT_TRUE(backupTaken());
  form_->N67->setChecked(true);
  form_->N67Click();
  EXPECT_EQ(project("memo", "Ctl3D"), "0");
  EXPECT_FALSE(form_->Memo1->ctl3D());
  // The ticks follow the live box on the next move.
  form_->N66->setChecked(false);
  // The tick was cleared by hand while the box still has no border, so a plain move must set it
  // again from the box.
  form_->Memo1MouseMove(false, 0, 0);
  EXPECT_TRUE(form_->N66->isChecked());
}

TEST_F(TextBox, CommandsOnAnotherControlWriteNothingAndKeepTheUndoPoint) {
  const QByteArray before = album_.read("\\sys.dat");
  CurrentControlSection = "picshell";
  // A ticked N66 gives the border command a change it could write, so unchanged bytes show that
  // the section check held it back.
  form_->N66->setChecked(true);
  for (auto command : {&TForm3::N64Click, &TForm3::N66Click, &TForm3::N67Click, &TForm3::N70Click})
    (form_->*command)();
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_FALSE(backupTaken());
  EXPECT_TRUE(form_->Memo1->isVisibleTo(form_));
}

TEST_F(TextBox, FontCancelledWritesNothing) {
  CurrentControlSection = "memo";
  const QByteArray before = album_.read("\\sys.dat");
  form_->N64Click();  // the fake font picker cancels
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_FALSE(backupTaken());

  QFont font("宋体");
  font.setPixelSize(20);
  font.setBold(true);
  fakes_.pickers->fonts.push_back(font);
  form_->N64Click();
  EXPECT_TRUE(backupTaken());
  // The height is stored as the negative pixel size, so 20 pixels become -20.
  EXPECT_EQ(project("memo", "font.height"), "-20");
  EXPECT_EQ(project("memo", "font.style.fsbold"), "1");
  EXPECT_EQ(project("memo", "font.style.fsitalic"), "0");
}

// Through real mouse events on the shown window in design mode: the text box
// is dragged like any control and its right click opens its own menu.
TEST_F(TextBox, RealDragAndMenuOnTheTextBox) {
  form_->resize(400, 300);
  RealInput::windowOf(form_);
  ASSERT_TRUE(QTest::qWaitFor([this] { return form_->Edit4->text() == "Kestrune"; }, kWaitMs));
  RealInput::drag(form_->Memo1, QPoint(20, 10), QPoint(70, 50));
  // The drag covers (50, 40), so the box goes from (30, 40) to (80, 80).
  EXPECT_EQ(form_->Memo1->pos(), QPoint(80, 80));
  EXPECT_EQ(project("memo", "top"), "80");
  EXPECT_EQ(project("memo", "left"), "80");
  EXPECT_TRUE(backupTaken());
  EXPECT_TRUE(form_->Memo1->textEdit()->textCursor().selectedText().isEmpty());  // no text was selected

  RealInput::click(form_->Memo1, Qt::RightButton, QPoint(20, 10));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // Stops the test if no popup or a different one is open, since the next step reads this menu's
  // geometry.
  ASSERT_EQ(menu, form_->PopupMenu6);
  RealInput::click(menu, Qt::LeftButton, menu->actionGeometry(form_->N66).center());  // "去掉框架"
  EXPECT_EQ(project("memo", "BorderStyle"), "bsnone");
  EXPECT_EQ(form_->Memo1->borderStyle(), Memo::BorderNone);
}

TEST_F(TextBox, DeleteResetsTheKeysAndHidesTheBoxWhereItStands) {
  CurrentControlSection = "memo";
  form_->N66->setChecked(true);
  // Taking the border off first makes the later single border proof of a reset.
  form_->N66Click();
  form_->N70Click();
  EXPECT_FALSE(form_->Memo1->isVisibleTo(form_));
  // Only the stored place goes back to 0; the hidden box itself is not moved.
  EXPECT_EQ(form_->Memo1->pos(), QPoint(30, 40));
  EXPECT_EQ(form_->Memo1->borderStyle(), Memo::BorderSingle);
  EXPECT_EQ(project("memo", "visible"), "false");
  EXPECT_EQ(project("memo", "top"), "0");
  EXPECT_EQ(project("memo", "BorderStyle"), "bssingle");
  EXPECT_EQ(project("memo", "font.name"), "宋体");
  EXPECT_EQ(project("memo", "color"), "-2147483643");
}

TEST_F(TextBox, SettingsDialogIsFilledFromTheLiveBox) {
  form_->Memo1->setAlignment(Memo::Center);
  form_->Memo1->setScrollBars(Memo::ScrollVertical);
  form_->N63Click();
  EXPECT_TRUE(Form16->isVisible());
  EXPECT_EQ(Form16->Edit1->text(), "25");
  EXPECT_EQ(Form16->Edit4->text(), "30");
  EXPECT_EQ(Form16->ComboBox1->currentIndex(), 1);
  // The combo indexes stand for the live settings: centred text is entry 1 and a vertical scroll
  // bar is entry 3.
  EXPECT_EQ(Form16->ComboBox3->currentIndex(), 3);
  EXPECT_FALSE(form_->isEnabled());
  Form16->Edit2->setText("200");
  Form16->BitBtn1Click();
  EXPECT_EQ(project("memo", "width"), "200");
  EXPECT_EQ(project("memo", "Alignment"), "center");
  EXPECT_EQ(project("memo", "ScrollBars"), "Vertical");
  EXPECT_EQ(form_->Memo1->width(), 200);
  EXPECT_TRUE(form_->isEnabled());
}

}  // namespace text_box_commands_test
