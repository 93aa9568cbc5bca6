// The window settings dialog TForm5: its filler, its page handlers, "浏览窗体",
// and its OK that stores the pages and applies them.
#include <QLineEdit>
#include <QTabBar>

#include "dialogs_fixture.h"
#include "player/window_adjust.h"

namespace window_settings_test {

// Drives the settings dialog Form5 against a real album: open() writes the settings rows, starts
// the album and fills the dialog through Form6, a test then changes controls, and pressOk() stores
// them. Results are read back from the settings file with value(), sectionLines() or project(), or
// from the windows themselves. Form5 is a global that outlives one opening, so a control can still
// hold what an earlier opening in the same test left there.
class WindowSettingsTest : public DialogsTest {
 protected:
  // The designer's "窗体设置": fills and opens the dialog. The album's start
  // and end times are set unless the test says otherwise (a time of 0 is refused).
  void open(IniRows rows = {}, bool times = true) {
    // Compares section and key but not the value, so a row that sets a time to "0" or "2500" also
    // keeps the default out. With form5 timer1=2500 given, only form1 gets its 3000.
    const auto has = [&](const char* section, const char* key) {
      for (const IniRow& r : rows)
        if (r.section == QLatin1String(section) && r.key == QLatin1String(key)) return true;
      return false;
    };
    if (times && !has("form1", "timer1")) rows.push_back({"form1", "timer1", "3000"});
    if (times && !has("form5", "timer1")) rows.push_back({"form5", "timer1", "3000"});
    // The default times have to be in the rows by now: start() takes the vector over, and the
    // dialog fills itself from what the album holds.
    start(std::move(rows));
    Form6->Button1Click();
    // A failed ASSERT in a helper leaves only the helper; the calling test runs on and may report
    // further failures that follow from this one.
    ASSERT_TRUE(Form5->isVisible());
  }
  static void pressOk() { click(Form5->BitBtn1); }
  // Sends key events instead of calling setText(), so the field gets its text the way a user
  // enters it. The old text is cleared first because keyClicks() inserts at the cursor.
  static void typeInto(Edit* edit, const QString& text) {
    edit->lineEdit()->clear();
    QTest::keyClicks(edit->lineEdit(), text);
  }
  static void chooseSizeMode(RadioGroup* group, int item) { click(group->button(item)); }
  // Takes the dialog's own tab number, not the position in the bar. The two can differ because one
  // page has no tab, so pageOfTab() translates before tabRect() is asked where to click.
  static void showTab(int tab) {
    QTabBar* bar = Form5->PageControl1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Form5->PageControl1->pageOfTab(tab)).center());
  }
};

// ---- filler

TEST_F(WindowSettingsTest, OpeningFillsThePagesAndLocksTheMainAndSettingsWindows) {
  // The rows pick a different size mode for several pages at once: "alclient" for the end page,
  // "auto" for the main page, "auto2" for the about page. Form1 gets no visible row, which is what
  // leaves the start page disabled further down.
  open({{"form5", "height", "300"}, {"form5", "align", "alclient"}, {"form5", "timer1", "2500"},
        {"form5", "visible", "1"}, {"form3", "align", "auto"}, {"form14", "align", "auto2"},
        {"form14", "picline", "\\data\\a.jpg"}, {"form15", "color", "255"}});
  // An empty [form15] shows the filler's defaults.
  EXPECT_EQ(Form5->Edit38->text(), "480");
  EXPECT_EQ(Form5->Edit39->text(), "640");
  EXPECT_EQ(Form5->Edit40->text(), "60");
  EXPECT_EQ(Form5->Edit41->text(), "80");
  EXPECT_TRUE(Form5->RadioButton10->isChecked());  // no picture without `picture`
  EXPECT_FALSE(Form5->Edit36->isEnabled());
  EXPECT_EQ(Form5->Shape7->brushColor(), 255);
  // End page: full screen disables the size edits.
  EXPECT_EQ(Form5->Edit24->text(), "300");
  EXPECT_EQ(Form5->Edit28->text(), "2500");
  EXPECT_EQ(Form5->RadioGroup10->itemIndex(), 1);
  EXPECT_FALSE(Form5->Edit24->isEnabled());
  EXPECT_TRUE(Form5->CheckBox14->isChecked());
  // Main page "自动居中": height and width only.
  EXPECT_EQ(Form5->RadioGroup4->itemIndex(), 2);
  EXPECT_TRUE(Form5->Edit11->isEnabled());
  EXPECT_TRUE(Form5->Edit12->isEnabled());
  EXPECT_FALSE(Form5->Edit13->isEnabled());
  // About page "居中于窗口".
  EXPECT_EQ(Form5->RadioGroup12->itemIndex(), 2);
  EXPECT_FALSE(Form5->Edit34->isEnabled());
  EXPECT_EQ(Form5->Edit30->text(), "\\data\\a.jpg");
  // The start page without its show box: every control of it disabled.
  EXPECT_FALSE(Form5->RadioGroup2->isEnabled());
  EXPECT_FALSE(Form5->Edit3->isEnabled());
  EXPECT_FALSE(Form5->Shape1->isEnabled());
  EXPECT_FALSE(Form5->Edit7->isEnabled());

  // While the dialog is open the album windows are disabled, and the designer and its palette are
  // hidden. The tests for OK and for browsing check that this is undone.
  EXPECT_FALSE(Form3->isEnabled());
  EXPECT_FALSE(Form15->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());
  // The start page is active: no "浏览窗体".
  EXPECT_EQ(Form5->PageControl1->tabIndex(), 0);
  EXPECT_TRUE(Form5->Button10->isHidden());
  // The secondary page has no tab.
  EXPECT_EQ(Form5->PageControl1->count(), 7);
  EXPECT_EQ(Form5->PageControl1->pageOfTab(3), Form5->PageControl1->pageIndexOf(Form5->TabSheet5));
}

// One case of the start kind table: the settings rows to begin with and the number of the radio
// button that must end up chosen. The same number decides which edit and picker must be enabled.
struct StartKindCase {
  const char* name;
  IniRows rows;
  int chosen;  // RadioButton number; 0: the kind stays as it was (RadioButton1 from the last case)
};

TEST_F(WindowSettingsTest, OpeningTakesBackAStretchedMainWindow) {
  // Calls start() instead of open(), since the main window must be stretched after the album
  // starts but before the dialog opens. That is why both times are given by hand.
  start({{"form1", "timer1", "3000"}, {"form5", "timer1", "3000"}, {"form20", "right", "1"},
         {"form20", "extent", "100"}, {"form20", "move", "0"}});
  const int normal = Form3->Width();
  // The state is a global that outlives the test, so it is set to 0 here and again at the end. In
  // between it goes from 0 to 1 when stretched and to 2 when the dialog takes the stretch back.
  WindowAdjustState = 0;
  Form3->SpeedButton46Click();  // stretched by the window-adjust tool
  // Without this check the test could pass for nothing: had the click not stretched the window,
  // its width would equal the normal one at the end anyway.
  ASSERT_EQ(WindowAdjustState, 1);
  ASSERT_EQ(Form3->Width(), normal + 100);
  Form6->Button1Click();
  EXPECT_EQ(WindowAdjustState, 2);
  EXPECT_EQ(Form3->Width(), normal);
  WindowAdjustState = 0;
}

TEST_F(WindowSettingsTest, StartKindFollowsPictureAndRadio) {
  const StartKindCase cases[] = {
      {"video wins", {{"form1", "picture", "true"}, {"form1", "radio", "true"}}, 9},
      {"picture", {{"form1", "picture", "true"}, {"form1", "radio", "false"}}, 1},
      {"web page", {{"form1", "picture", "false"}, {"form1", "radio", "false"}}, 2},
  };
  for (const StartKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    windows.clear();
    IniRows rows = c.rows;
    // The start page disables its controls when its window is not shown, so the show box must be
    // on for the enabled checks below to tell the kinds apart.
    rows.push_back({"form1", "visible", "1"});
    rows.push_back({"form1", "radioline", "\\data\\v.avi"});
    open(rows);
    const struct {
      int radio;
      Edit* edit;
      QPushButton* picker;
    } kinds[] = {{1, Form5->Edit1, Form5->Button1}, {2, Form5->Edit2, Form5->Button2},
                 {9, Form5->Edit29, Form5->Button7}};
    // Checks that one kind is on and the two others are off. For "picture" (1), button 1 must be
    // checked with its edit and picker enabled, while 2 and 9 must be unchecked and disabled.
    for (const auto& k : kinds) {
      EXPECT_EQ(Form5->radioButton(k.radio)->isChecked(), k.radio == c.chosen) << k.radio;
      EXPECT_EQ(k.edit->isEnabled(), k.radio == c.chosen) << k.radio;
      EXPECT_EQ(k.picker->isEnabled(), k.radio == c.chosen) << k.radio;
    }
    // The video path is loaded whichever kind is chosen, even while its edit is disabled.
    EXPECT_EQ(Form5->Edit29->text(), "\\data\\v.avi");
  }
  // Without both keys the kind stays as the dialog held it.
  Form5->hide();
  // The keys are removed from the file behind the dialog's back, and the next opening reads it
  // again. The last case chose the web page, so RadioButton2 is the kind that must survive.
  IniFile ini(album.path("\\sys.dat"));
  ini.DeleteKey("form1", "picture");
  ini.DeleteKey("form1", "radio");
  Form6->Button1Click();
  EXPECT_TRUE(Form5->RadioButton2->isChecked());
}

TEST_F(WindowSettingsTest, CustomSizeOfTheStartAndDecorationPagesRefillsWithWidth480) {
  // Form2 has a stored height but no width, so the width field shows whichever default was applied
  // last: 640 from opening, then 480 from choosing the custom size. The height stays at the stored
  // 200 throughout.
  open({{"form2", "visible", "1"}, {"form2", "align", "alclient"}, {"form2", "height", "200"}});
  EXPECT_EQ(Form5->Edit15->text(), "640");  // the filler's default
  showTab(1);
  chooseSizeMode(Form5->RadioGroup6, 0);
  EXPECT_EQ(Form5->RadioGroup6->itemIndex(), 0);
  EXPECT_EQ(Form5->Edit10->text(), "200");
  EXPECT_EQ(Form5->Edit15->text(), "480");
  EXPECT_TRUE(Form5->Edit15->isEnabled());
  chooseSizeMode(Form5->RadioGroup6, 1);
  EXPECT_FALSE(Form5->Edit15->isEnabled());
}

TEST_F(WindowSettingsTest, PageChangeDropsWhatWasTyped) {
  open({{"form5", "width", "700"}, {"form5", "visible", "1"}, {"form5", "align", "alnone"}});
  showTab(3);
  // The typed 999 is never stored. Changing the page fills the fields from the settings file
  // again, so the width goes back to 700; a typed value counts only if OK comes before the page
  // change.
  typeInto(Form5->Edit25, "999");
  EXPECT_EQ(Form5->Edit25->text(), "999");
  showTab(2);
  EXPECT_EQ(Form5->Edit25->text(), "700");
  // "浏览窗体" is offered from the main window's page on.
  EXPECT_FALSE(Form5->Button10->isHidden());
}

TEST_F(WindowSettingsTest, ShowBoxAndBackgroundChoicesEnableTheirControls) {
  // The size mode is "alnone" because a full screen page would keep Edit10 disabled, and the check
  // after the show box is switched back on expects it enabled.
  open({{"form2", "visible", "1"}, {"form2", "picture", "false"}, {"form2", "align", "alnone"},
        {"form1", "visible", "1"}});
  showTab(1);
  EXPECT_TRUE(Form5->RadioGroup6->isEnabled());
  EXPECT_FALSE(Form5->Edit9->isEnabled());
  click(Form5->RadioButton6);  // "使用背景"
  EXPECT_TRUE(Form5->Edit9->isEnabled());
  EXPECT_TRUE(Form5->Button4->isEnabled());
  click(Form5->CheckBox12);  // "显示窗体" off
  for (QWidget* w : std::initializer_list<QWidget*>{Form5->RadioGroup6, Form5->Edit10, Form5->Edit17, Form5->Shape3,
                                                    Form5->CheckBox7, Form5->RadioButton5, Form5->Edit9, Form5->Button4})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // Switching the window back on restores the earlier choice: RadioButton6 is still selected, so
  // the background path is enabled again along with the size fields.
  click(Form5->CheckBox12);
  EXPECT_TRUE(Form5->Edit10->isEnabled());
  EXPECT_TRUE(Form5->Edit9->isEnabled());

  // A start kind chosen reloads its path.
  IniFile(album.path("\\sys.dat")).WriteString("form1", "picline", "\\data\\start.jpg");
  showTab(0);
  click(Form5->RadioButton1);
  EXPECT_EQ(Form5->Edit1->text(), "\\data\\start.jpg");
  EXPECT_TRUE(Form5->Edit1->isEnabled());
  EXPECT_FALSE(Form5->Edit29->isEnabled());
}

// ---- pickers

TEST_F(WindowSettingsTest, PickerStoresTheAlbumPathAndKeepsTheFieldWhenTheCopyIsDeclined) {
  open({{"form3", "picture", "true"}, {"form3", "picline", "\\data\\old.jpg"}});
  album.writePicture("\\data\\bg.jpg", QSize(8, 8), Qt::red);
  showTab(2);
  fakes.pickers->files.push_back(album.path("\\data\\bg.jpg"));
  click(Form5->Button3);
  // The picker returned a full path on disk; the field keeps only the part below the album folder,
  // in backslash form.
  EXPECT_EQ(Form5->Edit8->text(), "\\data\\bg.jpg");
  EXPECT_EQ(Form3->Edit10->text(), "form");
  EXPECT_EQ(fakes.pickers->filters.last(), "Picture files(*.jpg *.bmp)|*.jpg;*.bmp");

  // Outside the album: the copy is offered; declining leaves the field.
  QTemporaryDir outside;
  const QString file = outside.path() + "/far.jpg";
  QImage(4, 4, QImage::Format_RGB32).save(file);
  // Two dialogs follow but only one answer is queued. The open dialog uses it up, and the save
  // dialog finds none, which the fake treats as a cancel.
  fakes.pickers->files.push_back(file);  // the pick; the save dialog is cancelled
  click(Form5->Button3);
  EXPECT_EQ(Form5->Edit8->text(), "\\data\\bg.jpg");
  EXPECT_TRUE(Form5->Edit31->text().isEmpty());
  EXPECT_EQ(fakes.messages->shown.last(), "文件不在本软件目录内，请把文件复制到本软件目录内！");
}

// ---- "浏览窗体"

TEST_F(WindowSettingsTest, BrowseSwitchesTheEditedWindow) {
  open();
  // Starts away from the expected -65, so the later check proves that the browse really moved the
  // designer bar.
  Form6->SetTop(-5);
  for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form13, Form14, Form29}) w->show();
  Form5->PageControl1->setTabIndex(4);  // system settings
  // The dialog opened on the start page, where this button is hidden, so it is shown by hand
  // before the click is sent to it.
  Form5->Button10->show();
  click(Form5->Button10);
  EXPECT_FALSE(Form5->isVisible());
  EXPECT_TRUE(Form15->isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{Form3, Form13, Form14, Form7, Form29})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_FALSE(Form6->ToolBar4->isHidden());
  EXPECT_TRUE(Form6->ToolBar1->isHidden());
  EXPECT_TRUE(Form6->N114->isVisible());
  EXPECT_FALSE(Form6->N34->isVisible());
  // Label1 carries the tab number of the window being edited: "4" for the settings window here,
  // "2" once the main window is browsed again.
  EXPECT_EQ(Form6->Label1->caption(), "4");
  EXPECT_EQ(Form6->Top(), -65);
  // The close that follows shows the designer, not the palette, and unlocks TForm15.
  EXPECT_TRUE(Form6->isVisible());
  EXPECT_TRUE(Form15->isEnabled());

  // Back to the main window: the palette and the rim window the album shows.
  IniFile(album.path("\\sys.dat")).WriteString("rimform", "visible", "true");
  Form6->Button1Click();
  Form5->PageControl1->setTabIndex(2);
  Form5->Button10Click();
  EXPECT_TRUE(Form3->isVisible());
  EXPECT_TRUE(Form29->isVisible());
  EXPECT_FALSE(Form15->isVisible());
  EXPECT_TRUE(Form7->isVisible());
  EXPECT_FALSE(Form6->ToolBar1->isHidden());
  EXPECT_TRUE(Form6->N34->isVisible());
  EXPECT_EQ(Form6->Label1->caption(), "2");
  EXPECT_TRUE(Form3->isEnabled());

  // The same window again changes nothing but the bar.
  Form6->SetTop(-5);
  Form6->Button1Click();
  Form5->PageControl1->setTabIndex(2);
  Form5->Button10Click();
  EXPECT_EQ(Form6->Top(), -65);  // set aside; the close leaves -65
  EXPECT_TRUE(Form29->isVisible());
}

// ---- OK

TEST_F(WindowSettingsTest, MainWindowCentredOnTheScreen) {
  open();
  setScreen(1280, 1024);
  Form5->RadioGroup4->setItemIndex(2);
  Form5->Edit11->setText("500");
  Form5->Edit12->setText("700");
  // Taken after the controls are changed but before OK. The snapshot must equal it afterwards,
  // which shows that OK backs up the project as it was before writing the new values.
  const QByteArray before = project();
  pressOk();
  EXPECT_EQ(value("form3", "align"), "auto");
  EXPECT_EQ(value("form3", "height"), "500");
  EXPECT_EQ(value("form3", "width"), "700");
  // A centred window stores its size but no position; the place is worked out from the screen
  // instead.
  EXPECT_EQ(value("form3", "top"), "<none>");
  // Edit11 is the height and Edit12 the width, so left is (1280 - 700) / 2 = 290 and top is (1024
  // - 500) / 2 = 262.
  EXPECT_EQ(Form3->Left(), 290);
  EXPECT_EQ(Form3->Top(), 262);
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(Form5->isVisible());
  EXPECT_TRUE(Form6->N17->isEnabled());
}

TEST_F(WindowSettingsTest, AboutWindowCentredOverTheMainWindow) {
  open();
  Form3->SetBounds(100, 50, 640, 480);
  Form5->RadioGroup12->setItemIndex(1);
  Form5->Edit32->setText("201");
  Form5->Edit33->setText("301");
  pressOk();
  EXPECT_EQ(Form14->Width(), 301);
  EXPECT_EQ(Form14->Height(), 201);
  // The odd sizes test the rounding. Exact centring gives 100 + (640 - 301) / 2 = 269.5 and 50 +
  // (480 - 201) / 2 = 189.5; the expected 270 and 190 fail if the halved difference is simply cut
  // off.
  EXPECT_EQ(Form14->Left(), 270);
  EXPECT_EQ(Form14->Top(), 190);
  EXPECT_EQ(value("form14", "align"), "auto1");
}

TEST_F(WindowSettingsTest, NoBackgroundEmptiesTheSettingsWindowPicture) {
  open({{"form15", "picture", "true"}, {"form15", "picline", "\\data\\s.jpg"}});
  // Gives the window a picture first, so that finding none after OK proves it was removed. The
  // path is still stored; only the flag and the shown picture go.
  Form15->Image1->setPicture(QImage(6, 6, QImage::Format_RGB32));
  Form5->RadioButton10->setChecked(true);
  Form5->Edit36->setText("\\data\\kept.jpg");
  pressOk();
  EXPECT_EQ(value("form15", "picture"), "false");
  EXPECT_EQ(value("form15", "picline"), "\\data\\kept.jpg");
  EXPECT_FALSE(Form15->Image1->hasPicture());
}

TEST_F(WindowSettingsTest, KeysAreStoredInEachPagesOrder) {
  // Passes false so that open() adds no form5 time. Keys already in a section keep their place and
  // new ones are appended, so an added timer1 would come right after visible and not after left,
  // where the dialog writes it.
  open({{"form5", "visible", "1"}, {"form1", "timer1", "3000"}}, false);
  Form5->RadioGroup10->setItemIndex(0);
  Form5->Edit28->setText("4000");
  Form5->Edit23->setText("\\data\\end.jpg");
  Form5->Shape5->setBrushColor(-16777201);
  pressOk();
  EXPECT_EQ(sectionLines("form5"),
            (QStringList{"visible=1", "proportional=0", "align=alnone", "height=480", "width=640", "top=60",
                         "left=80", "timer1=4000", "color=-16777201", "picline=\\data\\end.jpg"}));
  EXPECT_EQ(sectionLines("form1"),
            (QStringList{"timer1=3000", "proportional=0", "visible=0", "color=0"}));
}

TEST_F(WindowSettingsTest, EndWindowTakesItsCustomPlace) {
  open({{"form5", "visible", "1"}});
  Form5->RadioGroup10->setItemIndex(0);
  // Four different numbers, so that a mix-up of height, width, top and left would show.
  Form5->Edit24->setText("250");
  Form5->Edit25->setText("350");
  Form5->Edit26->setText("20");
  Form5->Edit27->setText("30");
  // Set to something other than the expected value, so the last check proves that OK itself makes
  // the picture fill the window.
  Form13->Image1->setAlign(Align::None);
  pressOk();
  EXPECT_EQ(Form13->Width(), 350);
  EXPECT_EQ(Form13->Height(), 250);
  EXPECT_EQ(Form13->Left(), 30);
  EXPECT_EQ(Form13->Top(), 20);
  EXPECT_EQ(Form13->Image1->align(), Align::Client);
}

TEST_F(WindowSettingsTest, FullScreenChoiceRemindsAndStillStores) {
  open({{"form2", "visible", "1"}, {"forms", "hint", "0"}});
  Form5->RadioGroup6->setItemIndex(1);
  pressOk();
  EXPECT_EQ(fakes.messages->beeps, 1);
  EXPECT_TRUE(Form26->isVisible());
  EXPECT_EQ(value("form2", "align"), "alclient");
  EXPECT_FALSE(Form5->isVisible());

  // With hint set no reminder.
  Form26->close();
  IniFile(album.path("\\sys.dat")).WriteString("forms", "hint", "1");
  Form6->Button1Click();
  Form5->RadioGroup4->setItemIndex(1);
  pressOk();
  EXPECT_FALSE(Form26->isVisible());
  EXPECT_EQ(value("form3", "align"), "alclient");
}

// A start or end window switched off never shows, so its display time stops
// nothing: the OK stores it as the dialog holds it (an empty field as 0).
TEST_F(WindowSettingsTest, SwitchedOffWindowsStoreTheirTimeAsItStands) {
  // Leaves form5 without a time, which the dialog shows as 0. The same 0, or an empty start time,
  // is refused when the window is switched on, as the refusal cases below show.
  open({{"form1", "visible", "0"}, {"form5", "visible", "0"}}, false);
  ASSERT_EQ(Form5->Edit28->text(), "0");
  ASSERT_FALSE(Form5->Edit28->isEnabled());
  Form5->Edit7->setText("");
  pressOk();
  EXPECT_TRUE(fakes.messages->shown.isEmpty());
  EXPECT_EQ(fakes.messages->beeps, 0);
  EXPECT_FALSE(Form5->isVisible());
  EXPECT_EQ(value("form5", "timer1"), "0");
  EXPECT_EQ(value("form5", "visible"), "0");
  EXPECT_EQ(value("form1", "timer1"), "0");
}

// One refused input. The function pointers are called only after open(), so they use Form5 as it
// is then and not as it was when the table was built.
struct RefusalCase {
  const char* name;
  void (*prepare)();
  const char* message;  // an error box; nullptr: the time message
  Edit* (*field)();
};

TEST_F(WindowSettingsTest, BadNumbersAndZeroTimesWriteNothing) {
  const RefusalCase cases[] = {
      {"size that is no integer",
       [] {
         Form5->RadioGroup12->setItemIndex(0);
         Form5->Edit33->setText("4o0");
       },
       "'4o0' is not a valid integer value", [] { return Form5->Edit33; }},
      {"end time 0",
       [] {
         Form5->CheckBox14->setChecked(true);
         Form5->RadioGroup10->setItemIndex(0);
         Form5->Edit28->setText("0");
       },
       nullptr, [] { return Form5->Edit28; }},
      {"empty start time",
       [] {
         Form5->RadioGroup2->setItemIndex(1);
         Form5->Edit7->setText("");
       },
       nullptr, [] { return Form5->Edit7; }},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    windows.clear();
    // A known backup text, so that finding it unchanged proves the refusal came before the backup
    // was made and not just before the settings were written.
    album.writeFile("\\bak.dat", "previous");
    fakes.messages->errors.clear();
    fakes.messages->shown.clear();
    // Both windows are switched on because the time of a switched-off window is not checked, and
    // the two time cases would then be accepted.
    open({{"form1", "visible", "1"}, {"form5", "visible", "1"}});
    c.prepare();
    const QByteArray before = project();
    pressOk();
    EXPECT_EQ(project(), before);
    EXPECT_EQ(snapshot(), "previous");
    EXPECT_TRUE(Form5->isVisible());
    // Form26 is the reminder that an accepted full screen choice can raise; a refused OK must not
    // get that far.
    EXPECT_FALSE(Form26->isVisible());
    if (c.message)
      EXPECT_EQ(fakes.messages->errors, QStringList{c.message});
    else
      EXPECT_EQ(fakes.messages->shown, QStringList{"注意：时间项不能为\"0\"！"});
    EXPECT_EQ(Form5->focusWidget(), static_cast<QWidget*>(c.field()->lineEdit()));
    // The edit sits in a container on its page, hence two steps up to the parent. The dialog
    // opened on the start page, so for the about and end page cases the refusal must also switch
    // the page to bring the bad field into view.
    EXPECT_EQ(Form5->PageControl1->activePage(), c.field()->parentWidget()->parentWidget());
  }
}

}  // namespace window_settings_test
