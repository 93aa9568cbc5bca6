// The system settings and about tools, the interface list, the window adjust
// and the main buttons' click font command.
#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "dialogs/skins_window.h"
#include "platform/user_prefs.h"
#include "tool_controls_fixture.h"

namespace window_tools_test {

// Tests the windows opened from the main window's tools, where the place of the main window
// decides where the other one appears.
class SecondaryWindowToolsTest : public ToolControlsTest {
 protected:
  void place(int left, int top, int width, int height) {
    form_->SetBounds(left, top, width, height);
  }
};

// With auto2 the window is centred on the size held in Form2's labels: the top is 512 - 100 = 412.
// With auto1 it is centred on the main window: the top is 200 + 200 - 100 = 300. With alnone the
// stored offset is added to the main window's corner: 100 + 40 and 200 + 15.
TEST_F(SecondaryWindowToolsTest, PlacesTheWindowByItsAlign) {
  const struct {
    const char* align;
    const char* top;
    const char* left;
    QPoint expected;
  } cases[] = {
      {"auto2", "0", "0", QPoint(490, 412)},   // 640 - 150.5 = 489.5 -> 490
      {"alnone", "15", "40", QPoint(140, 215)},
      {"auto1", "0", "0", QPoint(36, 300)},   // 10 + 50.5 - 25 = 35.5 -> 36
      {"", "0", "0", QPoint(7, 8)},           // any other value keeps its place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.align);
    start({{"sys", "keep", "true"}, {"form15", "align", c.align}, {"form15", "top", c.top},
           {"form15", "left", c.left}, {"form15", "checked", "0"}});
    Form2->Label1->setCaption("1280");
    Form2->Label2->setCaption("1024");
    // The auto1 case uses an odd main width of 101 and a window width of 50, and the other cases a
    // window width of 301, so that the centred left falls on a half and the rounding is tested.
    QString(c.align) == "auto1" ? place(10, 200, 101, 400) : place(100, 200, 640, 480);
    Form15->SetBounds(7, 8, QString(c.align) == "auto1" ? 50 : 301, 200);
    form_->SpeedButton47Click();
    EXPECT_EQ(QPoint(Form15->Left(), Form15->Top()), c.expected);
    EXPECT_TRUE(Form15->isVisible());
    // With [form15] checked at 0 the opened window blocks the main window and Form29 until it is
    // closed.
    EXPECT_FALSE(form_->isEnabled());
    EXPECT_FALSE(Form29->isEnabled());
    // Each case builds its own windows from its own rows, so the old ones must go before the next
    // start().
    windows_.clear();
  }
}

TEST_F(SecondaryWindowToolsTest, CheckedKeepsTheMainWindowUsableAndClosesTheOther) {
  // Each window has its own checked key, which decides two things: whether the main window stays
  // usable when that window opens, and whether it is closed when the other one opens.
  start({{"sys", "keep", "true"}, {"form14", "checked", "1"}, {"form15", "checked", "0"}});
  Form15->show();
  form_->show();
  form_->Label47->show();
  form_->Label47->setBounds(10, 10, 60, 20);
  QTest::mouseClick(form_->Label47, Qt::LeftButton, {}, QPoint(5, 5));  // about, title form
  EXPECT_TRUE(Form14->isVisible());
  EXPECT_TRUE(Form15->isVisible());  // its `checked` is 0: not closed
  EXPECT_TRUE(form_->isEnabled());
  form_->Image57Click();  // settings: [form14] checked closes the about window
  EXPECT_FALSE(Form14->isVisible());
  // The settings window's own key is 0, so the main window is blocked now, although the about
  // window left it usable.
  EXPECT_FALSE(form_->isEnabled());
}

TEST_F(SecondaryWindowToolsTest, DesignModeSoundsAndClosesOnly) {
  album_.writeWav("\\data\\a.wav");
  start({{"aboutforbutton", "sound", "\\data\\a.wav"}, {"form15", "checked", "1"}});
  designMode();
  Form15->show();
  // The click still plays its sound and closes the settings window, whose checked is 1, but it
  // does not open the about window.
  form_->SpeedButton45Click();
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\a.wav")});
  EXPECT_FALSE(Form15->isVisible());
  EXPECT_FALSE(Form14->isVisible());
  EXPECT_TRUE(form_->isEnabled());
}

TEST_F(SecondaryWindowToolsTest, InterfaceListFillsTheDialog) {
  start({{"shell", "skins1", "\\a.dat"}, {"shell", "skins6", "\\f.dat"}});
  designMode();
  form_->N58->trigger();
  EXPECT_EQ(Form11->Edit1->text(), "\\a.dat");
  // A key that is not in the project gives an empty field; the numbers of keys and fields match,
  // as skins6 in Edit6 shows.
  EXPECT_EQ(Form11->Edit3->text(), "");
  EXPECT_EQ(Form11->Edit6->text(), "\\f.dat");
  EXPECT_TRUE(Form11->isVisible());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_FALSE(Form29->isEnabled());
}

class WindowAdjustTest : public ToolControlsTest {
 protected:
  void windowsAt(int left) {
    form_->SetBounds(left, 100, 500, 400);
    // The casts give the list a single element type, which the compiler cannot deduce from three
    // different window classes.
    for (Form* w : {static_cast<Form*>(Form14), static_cast<Form*>(Form15), static_cast<Form*>(Form29)})
      w->SetBounds(left + 50, 300, 100, 100);
  }
  // The main window comes first, then the three that windowsAt() puts 50 to its right, so one
  // comparison shows whether they all moved together.
  QList<int> lefts() const {
    return {Form3->Left(), Form14->Left(), Form15->Left(), Form29->Left()};
  }
};

// An extent of 300 with move on widens the main window from 500 to 800 and shifts it left by half,
// from 200 to 50. The other windows shift by the same 150, from 250 to 100. The second command
// undoes both, whichever tool control sends it.
TEST_F(WindowAdjustTest, StretchAndTakeBack) {
  start({{"sys", "keep", "true"}, {"form20", "right", "1"}, {"form20", "extent", "300"},
         {"form20", "move", "1"}, {"form20", "appear", "7"}});
  windowsAt(200);
  form_->SpeedButton46Click();
  EXPECT_EQ(WindowAdjustState, 1);
  EXPECT_EQ(lefts(), QList<int>({50, 100, 100, 100}));
  EXPECT_EQ(form_->Width(), 800);
  EXPECT_FALSE(form_->Shape3->isHidden());  // decoration 7: frame 2
  form_->Image60Click();
  EXPECT_EQ(WindowAdjustState, 2);
  EXPECT_EQ(lefts(), QList<int>({200, 250, 250, 250}));
  EXPECT_EQ(form_->Width(), 500);
  EXPECT_TRUE(form_->Shape3->isHidden());
}

TEST_F(WindowAdjustTest, HalfTheStretchRoundsToEven) {
  // Halves go to the even neighbour: 4.5 gives 4, 5.5 gives 6, 2.5 gives 2 and 3.5 gives 4. Plain
  // rounding up would fail for 9 and 5, and cutting off would fail for 11 and 7.
  for (const auto& [extent, moved] : {std::pair{9, 4}, std::pair{11, 6}, std::pair{5, 2}, std::pair{7, 4}}) {
    SCOPED_TRACE(extent);
    start({{"form20", "down", "1"}, {"form20", "extent2", QString::number(extent)}});
    form_->SetBounds(0, 100, 500, 400);
    form_->Label48Click();
    // The downward stretch moves the top up by the rounded half, while the height grows by the
    // whole extent.
    EXPECT_EQ(form_->Top(), 100 - moved);
    EXPECT_EQ(form_->Height(), 400 + extent);
    form_->Label48Click();
    EXPECT_EQ(form_->Top(), 100);
    EXPECT_EQ(form_->Height(), 400);
    windows_.clear();
    // The state is a global that clearing the windows does not touch, so it is set back by hand
    // for the next pass.
    WindowAdjustState = 0;
  }
}

TEST_F(WindowAdjustTest, NeverBelowOnePixelAndTakeBackUndoesWhatWasDone) {
  start({{"form20", "right", "1"}, {"form20", "extent", "-900"}, {"form20", "move", "0"}});
  windowsAt(200);
  form_->SpeedButton46Click();
  // 500 - 900 would be -400, so the width stops at 1 and the real change is only -499.
  EXPECT_EQ(form_->Width(), 1);
  EXPECT_EQ(form_->Left(), 200);
  // The keys change while stretched: the take-back still undoes what was done.
  IniFile(album_.path("\\sys.dat")).WriteInteger("form20", "extent", 50);
  form_->SpeedButton46Click();
  // The take-back has to use the recorded change of -499 to reach 500 again. The stored -900 would
  // give 901, and the new key of 50 would not give 500 either.
  EXPECT_EQ(form_->Width(), 500);
}

TEST_F(WindowAdjustTest, CompanionTakesOverWhileStretched) {
  album_.writeWav("\\data\\see.wav");
  start({{"sys", "keep", "true"}, {"formbutton", "visible", "true"}, {"seebutton", "visible", "true"},
         {"seebutton", "sound", "\\data\\see.wav"}, {"wav", "caption", ""}});
  form_->show();
  // Both buttons get the same bounds, so the companion appears exactly where the first button was
  // and the second click lands on it.
  for (SpeedButton* b : {form_->SpeedButton46, form_->SpeedButton48}) b->setBounds(10, 10, 80, 40);
  form_->SpeedButton46->show();
  QTest::mouseClick(form_->SpeedButton46, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(form_->SpeedButton46->isHidden());
  EXPECT_FALSE(form_->SpeedButton48->isHidden());
  QTest::mouseClick(form_->SpeedButton48, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(form_->SpeedButton46->isHidden());
  EXPECT_TRUE(form_->SpeedButton48->isHidden());
  // Two clicks but one sound: the only sound row belongs to [seebutton], and the list would show
  // it if it played twice.
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\see.wav")});
  EXPECT_EQ(WindowAdjustState, 2);
}

TEST_F(WindowAdjustTest, DesignModeCompanionDoesNothing) {
  album_.writeWav("\\data\\see.wav");
  start({{"seepic", "sound", "\\data\\see.wav"}, {"formpic", "visible", "true"}, {"seepic", "visible", "true"}});
  // Clicking the companion must neither stretch the window nor play the [seepic] sound, even
  // though that sound is set and its file exists.
  form_->Image61Click();
  EXPECT_EQ(WindowAdjustState, 0);
  EXPECT_TRUE(played().isEmpty());
  form_->Image60Click();  // the adjust control never hides in design mode
  EXPECT_EQ(WindowAdjustState, 1);
  EXPECT_TRUE(form_->Image60->isHidden());  // still as it was (hidden: never placed here)
  EXPECT_FALSE(form_->Image61->isHidden());  // the companion shows while stretched
}

TEST_F(WindowAdjustTest, SettingsTakeTheWindowBackFirst) {
  album_.writeWav("\\data\\form.wav");
  start({{"formlabel", "sound", "\\data\\form.wav"}});
  designMode();
  form_->SetBounds(0, 0, 500, 400);
  // The state is set by hand, without a real stretch, so that the settings command finds a window
  // to take back and ends in state 2.
  WindowAdjustState = 1;
  form_->N82->trigger();
  EXPECT_EQ(WindowAdjustState, 2);
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\form.wav")});
  EXPECT_TRUE(Form20->isVisible());
  // The project has no [form20] rows, so these ticks, the 0 and the first combo entry are what the
  // dialog shows for missing keys.
  EXPECT_TRUE(Form20->CheckBox1->isChecked());
  EXPECT_TRUE(Form20->CheckBox3->isChecked());
  EXPECT_FALSE(Form20->CheckBox2->isChecked());
  EXPECT_FALSE(Form20->CheckBox4->isChecked());
  EXPECT_TRUE(Form20->Edit1->isEnabled());
  EXPECT_EQ(Form20->Edit1->text(), "0");
  EXPECT_EQ(Form20->ComboBox2->currentIndex(), 0);
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
}

TEST_F(WindowAdjustTest, SettingsShowTheStoredValues) {
  start({{"form20", "right", "0"}, {"form20", "down", "1"}, {"form20", "extent2", "120"},
         {"form20", "appear2", "9"}, {"form20", "move2", "1"}});
  form_->N83Click();
  EXPECT_FALSE(Form20->CheckBox1->isChecked());
  // With right at 0 the fields that belong to it are disabled.
  EXPECT_FALSE(Form20->Edit1->isEnabled());
  EXPECT_FALSE(Form20->ComboBox1->isEnabled());
  EXPECT_EQ(Form20->Edit2->text(), "120");
  // The stored number is five above the frame number: 9 shows as frame 4, just as decoration 7
  // brings up frame 2 in the stretch test.
  EXPECT_EQ(Form20->ComboBox2->currentText(), "装饰框架4");
  EXPECT_TRUE(Form20->CheckBox4->isChecked());
}

TEST_F(WindowAdjustTest, ButtonChangeArmsTheCompanionOnlyWhenNotPlaced) {
  // Only [seelabel] is visible in the project, so N86 still has a companion to arm, while N87
  // finds its own already placed and leaves the label empty.
  start({{"seelabel", "visible", "true"}});
  form_->N86->trigger();
  EXPECT_EQ(Form7->Label1->caption(), "seepic");
  form_->N87->trigger();
  EXPECT_EQ(Form7->Label1->caption(), "");
}

class ClickFontTest : public ToolControlsTest {};

TEST_F(ClickFontTest, ChosenFontIsStoredAsTheClickFont) {
  // The plain font.size row is the button's normal font; the click font goes into separate keys
  // that end in 2.
  start({{"sbutton5", "font.size", "9"}});
  designMode();
  album_.writeFile("\\bak.dat", "earlier");
  CurrentControlSection = "sbutton5";
  QFont chosen("宋体");
  chosen.setPixelSize(16);
  chosen.setBold(true);
  fakes_.pickers->fonts.push_back(chosen);
  const QByteArray before = album_.read("\\sys.dat");
  form_->N43->trigger();
  EXPECT_EQ(key("sbutton5", "font.style.fsbold2"), "1");
  EXPECT_EQ(key("sbutton5", "font.style.fsitalic2"), "0");
  EXPECT_EQ(key("sbutton5", "font.height2"), "-16");
  // The point size follows from the pixels at 96 dots per inch: 16 * 72 / 96 = 12.
  EXPECT_EQ(key("sbutton5", "font.size2"), "12");
  // "?" is what key() returns for a missing key, so these three checks only ask that something was
  // written, whatever the value.
  EXPECT_NE(key("sbutton5", "font.charset2"), "?");
  EXPECT_NE(key("sbutton5", "font.color2"), "?");
  EXPECT_NE(key("sbutton5", "font.name2"), "?");
  EXPECT_EQ(album_.read("\\bak.dat"), before);
  // The live button must take the bold style too, not only the project file.
  EXPECT_TRUE(form_->SpeedButton5->fontProps().hasStyle(VclFont::Bold));
}

TEST_F(ClickFontTest, CancelledOrNoMainButtonWritesNothing) {
  start({});
  designMode();
  album_.writeFile("\\bak.dat", "earlier");
  const QByteArray project = album_.read("\\sys.dat");
  CurrentControlSection = "sbutton5";
  // Nothing has been queued in the fake picker yet, and it treats that as a cancel.
  form_->N43Click();  // the dialog is cancelled
  CurrentControlSection = "button5";
  fakes_.pickers->fonts.push_back(QFont());
  form_->N43Click();  // no main button: no dialog at all
  // The queued font is still there, which proves that the second command never asked the picker.
  EXPECT_EQ(fakes_.pickers->fonts.size(), 1u);
  EXPECT_EQ(album_.read("\\sys.dat"), project);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo_.isEnabled());
}

}  // namespace window_tools_test
