// The commands of the main window's button menu on the button
// CurrentControlSection names: "透明", "手形鼠标", "字体设置", "一般设置",
// "加入图片", "点击音效" and "删除"; and the deletes of every menu run once per
// click of their item.
#include <QComboBox>
#include <QImage>

#include "editing/editing_fixture.h"
#include "editing/import_check.h"
#include "editing/menu_items.h"
#include "editing/property_commands.h"
#include "designer/whole_file_copy.h"
#include "platform/error.h"
#include "platform/system_reason.h"
#include "player/link_commands.h"
#include "support/file_size_limit.h"
#include "support/real_input.h"

namespace button_commands_test {

// Runs the button menu's commands on a section of sys.dat and checks what each one leaves behind.
// A test usually writes its rows with start(), names the section in CurrentControlSection, runs
// the command and then compares three things: the stored keys, the live SpeedButton and the
// snapshot in bak.dat that undo goes back to. Dialogs are answered from queues, and an empty queue
// stands for a cancelled dialog. The last tests go through real mouse input or a limited file size
// instead of direct calls.
class ButtonCommandsTest : public EditingTest {
 protected:
  // A bitmap outside the album folder.
  QString outsideFile(const QString& name, QSize size) {
    // The content is a bitmap whatever extension the name has, so a ".wav" name works where only
    // the file's place outside the album counts.
    const QString path = outside_.path() + "/" + name;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path, "BMP");
    return path;
  }

  // Made anew with the fixture object of each test and removed with it, so the paths handed out
  // stay valid until the test ends.
  QTemporaryDir outside_;
};

using Command = void (*)(TForm3&);

// Each toggle is checked in both directions, on the live button and in the file. The whole file is
// compared for the flat key, so a command that reorders keys or touches another section fails as
// well.
TEST_F(ButtonCommandsTest, FlatAndHandCursorFollowTheMarkAndWriteOneKey) {
  start({{"next2", "visible", "true"}, {"next2", "caption", "下一个"}, {"next2", "flat", "1"},
         {"next2", "picture", "false"}, {"next2", "font.size", "9"}, {"next2", "top", "5"},
         {"button13", "cursor", "0"}, {"button13", "sound", "\\data\\a.wav"}});
  SpeedButton* next2 = form_->SpeedButton44;
  // Brings the live button in line with the stored flat=1, so that unticking has something to
  // change.
  next2->setFlat(true);
  const QByteArray original = album_.read("\\sys.dat");
  CurrentControlSection = "next2";
  choose("N17", false, &PropertyCommands::N17Click);
  EXPECT_FALSE(next2->flat());
  QByteArray raised = original;
  // The expected file is the old one with this single value changed. Ticking again further down
  // must give back the original bytes.
  raised.replace("flat=1", "flat=0");
  EXPECT_EQ(album_.read("\\sys.dat"), raised);
  EXPECT_EQ(bakKey("next2", "flat"), "1");
  EXPECT_TRUE(undo()->isEnabled());
  choose("N17", true, &PropertyCommands::N17Click);
  EXPECT_TRUE(next2->flat());
  EXPECT_EQ(album_.read("\\sys.dat"), original);

  CurrentControlSection = "button13";
  choose("N21", true, &PropertyCommands::N21Click);
  // -21 is the number of the hand cursor and 0 that of the default one; the same number is stored
  // in the section. button13 is SpeedButton23, ten on from its own number.
  EXPECT_EQ(form_->SpeedButton23->cursorNumber(), -21);
  EXPECT_EQ(key("button13", "cursor"), "-21");
  EXPECT_EQ(key("button13", "sound"), "\\data\\a.wav");
  choose("N21", false, &PropertyCommands::N21Click);
  EXPECT_EQ(form_->SpeedButton23->cursorNumber(), 0);
  EXPECT_EQ(key("button13", "cursor"), "0");

  // The page buttons are numbered by role: pagebutton3 is SpeedButton32.
  CurrentControlSection = "pagebutton3";
  // The neighbours SpeedButton31 and SpeedButton33 are checked too, as a section mapped one place
  // off would flatten one of them.
  choose("N17", true, &PropertyCommands::N17Click);
  EXPECT_TRUE(form_->SpeedButton32->flat());
  EXPECT_FALSE(form_->SpeedButton31->flat());
  EXPECT_FALSE(form_->SpeedButton33->flat());
  EXPECT_EQ(key("pagebutton3", "flat"), "1");
}

// Seven commands on five sections with both marks make 70 runs, and none may leave a trace. The
// sections are those of other controls, an empty one, and two spellings of sbutton3 that differ
// only in case: section names are matched case-sensitively.
TEST_F(ButtonCommandsTest, SectionsOfNoButtonWriteNothingAndTakeNoBackup) {
  start({{"sbutton3", "visible", "true"}});
  RecordingFontPicker* picker = fontPicker();
  album_.writeFile("\\bak.dat", "earlier");
  // Redo starts enabled and undo disabled, the opposite of what a new snapshot would be expected
  // to leave, so a change of either one shows.
  redo()->setEnabled(true);
  SpeedButton* b = form_->SpeedButton3;
  b->show();
  const QByteArray before = album_.read("\\sys.dat");
  album_.writePicture("\\data\\g.bmp", QSize(8, 8), Qt::blue);
  // A usable picture and font wait in the queues. A command that opened its dialog by mistake
  // would get a real answer and write it, and the picker's lists would no longer be empty.
  picker->files.push_back(album_.path("\\data\\g.bmp"));
  picker->fonts.push_back(QFont("黑体", 16));
  const std::pair<const char*, Command> commands[] = {
      {"N17", &PropertyCommands::N17Click}, {"N21", &PropertyCommands::N21Click},
      {"N18", &PropertyCommands::N18Click}, {"N22", &PropertyCommands::N22Click},
      {nullptr, &PropertyCommands::N16Click}, {nullptr, [](TForm3& f) { f.N15Click(); }},
      {nullptr, &PropertyCommands::N14Click}};
  for (const char* section : {"label3", "Sbutton3", "SBUTTON3", "picture3", ""}) {
    for (const auto& [name, command] : commands) {
      for (bool mark : {true, false}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(section, name ? name : "").arg(mark).toStdString());
        CurrentControlSection = section;
        // The commands without an item name do not depend on a tick; they simply run twice.
        if (name) item(name)->setChecked(mark);
        command(*form_);
        EXPECT_EQ(CurrentControlSection, section);
      }
    }
  }
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_TRUE(redo()->isEnabled());
  EXPECT_TRUE(picker->filters.isEmpty());
  EXPECT_TRUE(picker->offered.isEmpty());
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_FALSE(b->isHidden());
  EXPECT_FALSE(b->flat());
  EXPECT_EQ(b->cursorNumber(), 0);
  EXPECT_TRUE(b->glyph().isNull());
  // Delete beeps when it refuses a button out of order; for a section that is no button it must
  // not get that far.
  EXPECT_EQ(fakes_.messages->beeps, 0);
}

// Three runs of the font command share one picker: a new font with a new colour, a new font with
// the colour left as it was, and a cancel. Keys ending in 2 hold the click font, which this
// command must not write.
TEST_F(ButtonCommandsTest, FontFromThePickerOnTheLiveFontLeavesTheClickFont) {
  start({{"sysforbutton", "font.charset", "134"},
         {"sbutton3", "font.size2", "20"}, {"sbutton3", "font.style.fsbold2", "1"}, {"sbutton3", "font.name2", "楷体"}});
  RecordingFontPicker* picker = fontPicker();
  SpeedButton* b = form_->SpeedButton47;
  VclFont live = b->fontProps();
  // The arguments are charset, colour, height, name and size. Colour 32768 is 0x008000, offered as
  // green 128. The picker's font follows the size and not the height: 12 points at 96 dpi are 12 *
  // 96 / 72 = 16 pixels.
  live.assign(134, 32768, -13, QStringLiteral("宋体"), 12);
  b->setFontProps(live);
  QFont chosen(QStringLiteral("黑体"));
  chosen.setPointSize(16);
  chosen.setBold(true);
  chosen.setItalic(true);
  picker->fonts.push_back(chosen);
  // Red sits in the low byte of the album's colours, so pure red is stored as 255.
  picker->answerColours.push_back(QColor(255, 0, 0));
  CurrentControlSection = "sysforbutton";
  PropertyCommands::N16Click(*form_);

  ASSERT_EQ(picker->offered.size(), 1);
  EXPECT_EQ(picker->offered[0].family(), "宋体");
  EXPECT_EQ(picker->offered[0].pixelSize(), 16);  // 12 points
  EXPECT_EQ(picker->offeredColours[0], QColor(0, 128, 0));
  EXPECT_EQ(b->fontProps().name(), "黑体");
  EXPECT_EQ(b->fontProps().size(), 16);
  EXPECT_EQ(b->fontProps().styles(), VclFont::Bold | VclFont::Italic);
  EXPECT_EQ(b->fontProps().color(), 255);
  // The height comes from the new size: 16 * 96 / 72 is 21.3, stored as -21. The charset stays at
  // the 134 it had before.
  const std::pair<const char*, const char*> written[] = {
      {"font.charset", "134"},       {"font.color", "255"},          {"font.height", "-21"},
      {"font.name", "黑体"},         {"font.size", "16"},            {"font.style.fsbold", "1"},
      {"font.style.fsitalic", "1"},  {"font.style.fsunderline", "0"}, {"font.style.fsstrikeout", "0"}};
  // The table is also the order of the keys in the section; font.charset comes first, and it is
  // there from the start.
  QStringList order;
  for (const auto& [name, value] : written) {
    EXPECT_EQ(key("sysforbutton", name), QString::fromUtf8(value)) << name;
    order << name;
  }
  EXPECT_EQ(keysOf("sysforbutton"), order);
  EXPECT_TRUE(undo()->isEnabled());

  // A main button: the window-text colour comes back unchanged and stays a
  // system colour; the click font is left alone.
  CurrentControlSection = "sbutton3";
  VclFont plain = form_->SpeedButton3->fontProps();
  // -2147483640 is 0x80000008: the top bit marks a system colour and the low part is its index.
  // Turned into a plain RGB value, it would stop following the system's settings.
  plain.setColor(-2147483640);
  form_->SpeedButton3->setFontProps(plain);
  picker->fonts.push_back(QFont(QStringLiteral("宋体"), 11));
  PropertyCommands::N16Click(*form_);
  EXPECT_EQ(key("sbutton3", "font.color"), "-2147483640");
  EXPECT_EQ(form_->SpeedButton3->fontProps().color(), -2147483640);
  EXPECT_EQ(key("sbutton3", "font.size"), "11");
  EXPECT_EQ(key("sbutton3", "font.size2"), "20");
  EXPECT_EQ(key("sbutton3", "font.style.fsbold2"), "1");
  EXPECT_EQ(key("sbutton3", "font.name2"), "楷体");
  // This click font key was not among the rows, and the command must not create it.
  EXPECT_EQ(key("sbutton3", "font.charset2", "<none>"), "<none>");

  // Cancel: nothing written, no backup.
  const QByteArray before = album_.read("\\sys.dat");
  album_.writeFile("\\bak.dat", "earlier");
  // The two runs before have enabled undo, so it is turned off by hand to show whether the
  // cancelled one takes a snapshot.
  undo()->setEnabled(false);
  PropertyCommands::N16Click(*form_);
  // The third offer proves that the dialog did open, and that the cancel is the reason why nothing
  // was written.
  EXPECT_EQ(picker->offered.size(), 3);
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo()->isEnabled());
}

// The dialog has to show the state of the live button, not the file: the bounds, layout and colour
// set below are never stored. Opening it writes nothing, and while it is open the main window is
// disabled and the designer windows are hidden.
TEST_F(ButtonCommandsTest, GeneralSettingsFillsTheDialogFromTheLiveButton) {
  start();
  const QByteArray before = album_.read("\\sys.dat");
  CurrentControlSection = "sbutton4";
  PropertyCommands::N14Click(*form_);
  EXPECT_EQ(Form4->Caption(), "Sbutton4");
  Form4->Close();

  SpeedButton* b = form_->SpeedButton31;
  // Left -7, top 30, width 65 and height 25 come back in the order height, width, top, left in
  // Edit1 to Edit4. A negative left is kept as it is.
  b->setBounds(-7, 30, 65, 25);
  b->setLayout(SpeedButton::GlyphRight);
  b->setCaption(QString());
  VclFont red = b->fontProps();
  red.setColor(255);
  b->setFontProps(red);
  // Text from an earlier use of the dialog: the empty caption must replace it and not be skipped.
  Form4->Edit5->setText("left over");
  CurrentControlSection = "pagebutton2";
  PropertyCommands::N14Click(*form_);
  EXPECT_EQ(Form4->Caption(), "PageButton2");
  EXPECT_EQ(Form4->ComboBox1->currentIndex(), 2);
  EXPECT_EQ(Form4->ComboBox1->currentText(), "right");
  EXPECT_EQ(Form4->Edit1->text(), "25");
  EXPECT_EQ(Form4->Edit2->text(), "65");
  EXPECT_EQ(Form4->Edit3->text(), "30");
  EXPECT_EQ(Form4->Edit4->text(), "-7");
  EXPECT_EQ(Form4->Edit5->text(), "");
  EXPECT_EQ(Form4->Shape1->brushColor(), 255);
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_FALSE(Form29->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_FALSE(QFile::exists(album_.path("\\bak.dat")));
  EXPECT_FALSE(undo()->isEnabled());
  Form4->Close();
  // Closing gives the main window back; without this it would stay disabled.
  EXPECT_TRUE(form_->isEnabled());

  // A section that is no button must leave the dialog closed and the main window enabled, or the
  // user would be locked out with nothing to close.
  CurrentControlSection = "picture3";
  PropertyCommands::N14Click(*form_);
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_TRUE(form_->isEnabled());
}

// The sizes tell the pictures apart: 16 by 12 is the album's own glyph, 20 by 20 the one from
// outside. The stored value and the shown glyph can part: a declined copy stores "false" but keeps
// the glyph on the button.
TEST_F(ButtonCommandsTest, PictureIsImportedShownOrTakenAway) {
  start({{"sbutton2", "picture", "\\data\\g.bmp"}});
  album_.writePicture("\\data\\g.bmp", QSize(16, 12), Qt::blue);
  // It starts with the signature of a bitmap but has no valid header after it, so it fails in
  // decoding.
  album_.writeFile("\\data\\bad.bmp", "BM but no bitmap at all");
  SpeedButton* b = form_->SpeedButton2;
  b->setGlyphFromFile(album_.path("\\data\\g.bmp"));
  CurrentControlSection = "sbutton2";

  // Outside the album, the copy declined: "false", the glyph as it was.
  fakes_.pickers->files.push_back(outsideFile("far.bmp", QSize(20, 20)));
  choose("N18", true, &PropertyCommands::N18Click);
  EXPECT_EQ(fakes_.pickers->filters.first(), "Bmp files(*.bmp)|*.bmp");
  EXPECT_EQ(form_->Edit10->text(), "picture");
  EXPECT_EQ(key("sbutton2", "picture"), "false");
  EXPECT_EQ(b->glyph().size(), QSize(16, 12));
  // The snapshot holds the value from before the command, so undo can bring the picture back.
  EXPECT_EQ(bakKey("sbutton2", "picture"), "\\data\\g.bmp");
  // The picked name must be empty again after a declined copy and after a failed load, or the next
  // command could take it for its own pick.
  EXPECT_TRUE(PickedFileName.isEmpty());

  // A damaged bitmap: one error box, the earlier value back, the glyph kept.
  IniFile(album_.path("\\sys.dat")).WriteString("sbutton2", "picture", "\\data\\g.bmp");
  fakes_.pickers->files.push_back(album_.path("\\data\\bad.bmp"));
  item("N18")->setChecked(true);
  // Called directly and not through choose(), because the error has to reach guard(), which
  // reports the failed command as false.
  EXPECT_FALSE(guard([&] { PropertyCommands::N18Click(*form_); }));
  EXPECT_EQ(fakes_.messages->errors, QStringList{"Bitmap image is not valid"});
  EXPECT_EQ(key("sbutton2", "picture"), "\\data\\g.bmp");
  EXPECT_EQ(b->glyph().size(), QSize(16, 12));
  EXPECT_TRUE(PickedFileName.isEmpty());

  // Unticked: "false" and no glyph, the button shown.
  choose("N18", false, &PropertyCommands::N18Click);
  EXPECT_EQ(key("sbutton2", "picture"), "false");
  EXPECT_TRUE(b->glyph().isNull());
  EXPECT_FALSE(b->isHidden());

  // Cancelled with "false" stored: nothing to write, no backup.
  album_.writeFile("\\bak.dat", "earlier");
  choose("N18", true, &PropertyCommands::N18Click);
  // The marker text is still there: with nothing to change, the last snapshot must survive a
  // cancelled pick.
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
}

// The album folder stands for the disc's root: the picture is stored as in a
// hard-disk album, so the album plays from a copy too.
TEST_F(ButtonCommandsTest, PictureInACdAlbumIsStoredRelativeToTheAlbum) {
  start();
  album_.writePicture("\\data\\g.bmp", QSize(16, 12), Qt::blue);
  CdAlbum = true;
  Form1->Edit1->setText(QString());
  CurrentControlSection = "htm";
  fakes_.pickers->files.push_back(album_.path("\\data\\g.bmp"));
  choose("N18", true, &PropertyCommands::N18Click);
  // The path starts at the album folder, with no drive or absolute part in front of it.
  EXPECT_EQ(key("htm", "picture"), "\\data\\g.bmp");
  EXPECT_EQ(form_->SpeedButton38->glyph().size(), QSize(16, 12));
  EXPECT_TRUE(fakes_.messages->shown.isEmpty());
}

// Three ways to leave the sound: a cancel keeps the key, a declined copy empties it, and unticking
// empties it. "No sound" is the empty string here, whereas a missing picture is stored as the word
// "false".
TEST_F(ButtonCommandsTest, ClickSoundKeepsOrEmptiesTheKeyAndLeavesTheButton) {
  start({{"formbutton", "sound", "\\data\\gone.wav"}});
  CurrentControlSection = "formbutton";
  // A cancelled pick keeps even a value whose file is gone.
  choose("N22", true, &PropertyCommands::N22Click);
  EXPECT_EQ(key("formbutton", "sound"), "\\data\\gone.wav");
  EXPECT_FALSE(QFile::exists(album_.path("\\bak.dat")));
  EXPECT_EQ(fakes_.pickers->filters, QStringList{"Sound files(*.wav *.mp3)|*.wav;*.mp3|all files(*.*)|*.*"});

  // Outside the album with the copy declined: emptied.
  fakes_.pickers->files.push_back(outsideFile("far.wav", QSize(2, 2)));
  choose("N22", true, &PropertyCommands::N22Click);
  EXPECT_EQ(key("formbutton", "sound"), "");
  EXPECT_EQ(bakKey("formbutton", "sound"), "\\data\\gone.wav");

  // Unticked: emptied without a dialog.
  IniFile(album_.path("\\sys.dat")).WriteString("formbutton", "sound", "\\data\\s.wav");
  // The number of dialogs so far, so that the comparison below covers the untick alone.
  const int dialogs = fakes_.pickers->filters.size();
  choose("N22", false, &PropertyCommands::N22Click);
  EXPECT_EQ(key("formbutton", "sound"), "");
  EXPECT_EQ(fakes_.pickers->filters.size(), dialogs);
}

// Numbered buttons go from the highest down. With button8 visible button7 is refused, and with
// sbutton2 visible so is sbutton1; each refusal is one beep and one message.
TEST_F(ButtonCommandsTest, DeleteRefusedOutOfOrderChangesNothing) {
  start({{"button7", "visible", "true"}, {"sbutton1", "visible", "true"}});
  form_->SpeedButton17->show();  // button7
  // No row is given for button8, nor for sbutton2 below: the order check looks at the live buttons
  // and not at the stored ones.
  form_->SpeedButton18->show();  // button8
  form_->SpeedButton1->show();
  form_->SpeedButton2->show();   // sbutton2
  album_.writeFile("\\bak.dat", "earlier");
  redo()->setEnabled(true);
  const QByteArray before = album_.read("\\sys.dat");
  const std::pair<const char*, const char*> cases[] = {
      {"button7", "请按顺序从大到小删除按钮！\n先删除Button20...才能删除Button7"},
      {"sbutton1", "请按顺序从大到小删除按钮！\n先删除Sbutton10...最后删除Sbutton1"}};
  int beeps = 0;
  for (const auto& [section, message] : cases) {
    SCOPED_TRACE(section);
    CurrentControlSection = section;
    form_->N15Click();
    // The counter grows by one per case, so a second beep for the same refusal fails too.
    EXPECT_EQ(fakes_.messages->beeps, ++beeps);
    EXPECT_EQ(fakes_.messages->shown.last(), QString::fromUtf8(message));
  }
  EXPECT_FALSE(form_->SpeedButton17->isHidden());
  EXPECT_FALSE(form_->SpeedButton1->isHidden());
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_TRUE(redo()->isEnabled());
}

// Delete writes the section's defaults to the file and resets the look of the live button, but
// leaves its caption and bounds. The button is hidden by then, so the difference between file and
// window does not show.
TEST_F(ButtonCommandsTest, DeleteResetsTheSectionInOrderAndTheLiveButton) {
  start();
  SpeedButton* b = form_->SpeedButton38;
  // From here on the live button gets values that differ from the defaults, so that a property
  // left out of the reset is found.
  b->setBounds(50, 60, 90, 30);
  b->show();
  b->setCaption("主页");
  b->setGlyph(QImage(8, 8, QImage::Format_RGB32));
  b->setCursorNumber(-21);
  b->setLayout(SpeedButton::GlyphTop);
  b->setFlat(true);
  VclFont bold = b->fontProps();
  bold.setStyles(VclFont::Bold | VclFont::Underline);
  bold.setSize(14);
  b->setFontProps(bold);
  CurrentControlSection = "htm";
  form_->N15Click();

  const std::pair<const char*, QString> written[] = {
      {"sound", ""}, {"cursor", "0"}, {"line", LinkCommands::kDefaultHomePage}, {"ltems", "1"},
      {"caption", "我的主页"}, {"top", "0"}, {"left", "0"}, {"height", "40"}, {"width", "80"},
      {"picture", "false"}, {"flat", "0"}, {"font.charset", "1"}, {"font.color", "-2147483640"},
      {"font.height", "-11"}, {"font.name", "宋体"}, {"font.size", "10"}, {"visible", "false"},
      {"font.style.fsbold", "0"}, {"font.style.fsitalic", "0"}, {"font.style.fsunderline", "0"},
      {"font.style.fsstrikeout", "0"}};
  QStringList order;
  for (const auto& [name, value] : written) {
    EXPECT_EQ(key("htm", name), value) << name;
    order << name;
  }
  // The keys must also stand in the order of the table, as the section was empty before and the
  // command writes them one by one.
  EXPECT_EQ(keysOf("htm"), order);
  EXPECT_TRUE(b->isHidden());
  EXPECT_TRUE(b->glyph().isNull());
  EXPECT_EQ(b->cursorNumber(), 0);
  EXPECT_EQ(b->layout(), SpeedButton::GlyphLeft);
  EXPECT_FALSE(b->flat());
  EXPECT_EQ(b->fontProps().styles(), 0);
  EXPECT_EQ(b->fontProps().size(), 10);
  EXPECT_EQ(b->fontProps().name(), "宋体");
  EXPECT_EQ(b->caption(), "主页");
  // The file now says 80 by 40 at 0, 0, while the live button keeps its 90 by 30 at 50, 60.
  EXPECT_EQ(b->geometry(), QRect(50, 60, 90, 30));
  EXPECT_EQ(CurrentControlSection, "htm");
  EXPECT_TRUE(undo()->isEnabled());

  // Page buttons have defaults of their own: a smaller size, a caption by role, and no "line" key.
  CurrentControlSection = "pagebutton1";
  form_->N15Click();
  EXPECT_EQ(key("pagebutton1", "height"), "25");
  EXPECT_EQ(key("pagebutton1", "width"), "65");
  EXPECT_EQ(key("pagebutton1", "caption"), "最前一页");
  EXPECT_EQ(key("pagebutton1", "line", "<none>"), "<none>");
}

// sbutton10 is the highest main button, so no other one stands in its way. Main buttons have a
// click font, and their delete resets those keys as well.
TEST_F(ButtonCommandsTest, DeleteOfTheTopMainButtonResetsItsClickFontAndFreesThePalette) {
  start({{"sbutton10", "visible", "true"}, {"sbutton10", "font.size2", "20"}, {"sbutton10", "font.style.fsbold2", "1"},
         {"sbutton10", "font.color2", "255"}, {"sbutton3", "visible", "true"}});
  // The button's own link file stays as it is when the button is deleted.
  album_.writeFile("\\data\\sbutton10.ini", "[1]\r\nlink=mine\r\n");
  form_->SpeedButton10->show();
  // Both palette buttons start disabled: deleting a main button must enable SpeedButton1 again and
  // leave SpeedButton2 alone.
  Form7->SpeedButton1->setEnabled(false);
  Form7->SpeedButton2->setEnabled(false);
  CurrentControlSection = "sbutton10";
  form_->N15Click();
  EXPECT_EQ(key("sbutton10", "caption"), "sbutton10");
  const std::pair<const char*, const char*> clickFont[] = {
      {"font.charset2", "1"}, {"font.color2", "-2147483640"}, {"font.height2", "-11"},
      {"font.name2", "宋体"}, {"font.size2", "10"},          {"font.style.fsbold2", "0"},
      {"font.style.fsitalic2", "0"}, {"font.style.fsunderline2", "0"}, {"font.style.fsstrikeout2", "0"}};
  for (const auto& [name, value] : clickFont) EXPECT_EQ(key("sbutton10", name), QString::fromUtf8(value)) << name;
  EXPECT_TRUE(Form7->SpeedButton1->isEnabled());
  EXPECT_FALSE(Form7->SpeedButton2->isEnabled());
  EXPECT_EQ(album_.read("\\data\\sbutton10.ini"), "[1]\r\nlink=mine\r\n");
  EXPECT_EQ(CurrentControlSection, "sbutton10");

  CurrentControlSection = "sbutton3";  // sbutton4 hidden
  form_->N15Click();
  EXPECT_EQ(key("sbutton3", "caption"), "Sbutton3");
  CurrentControlSection = "formbutton";
  form_->N15Click();
  EXPECT_EQ(key("formbutton", "caption"), "调节窗体");
  // The adjust button has no click font, so its delete must not write such keys.
  EXPECT_EQ(key("formbutton", "font.size2", "<none>"), "<none>");
}

TEST_F(ButtonCommandsTest, DeleteOfTheWindowAdjustButtonLeavesTheAdjustedStateFirst) {
  start({{"form20", "right", "1"}, {"form20", "down", "1"}});
  // Puts the window in its adjusted state by hand. The delete has to leave that state first, as
  // the button that would end it is about to disappear.
  WindowAdjustState = 1;
  form_->Image60->hide();
  form_->Label48->hide();
  CurrentControlSection = "formbutton";
  form_->N15Click();
  EXPECT_EQ(WindowAdjustState, 2);  // one click: 1 -> 2
  EXPECT_EQ(key("form20", "right"), "0");
  EXPECT_EQ(key("form20", "down"), "0");
  EXPECT_EQ(key("formbutton", "visible"), "false");
}

// Through the window system: a right click on a button opens the buttons'
// menu, and a click on "透明" there flips the button's flat look.
TEST_F(ButtonCommandsTest, TransparencyFromARealRightClickAndMenuClick) {
  start({{"next2", "visible", "true"}});
  // Lets the right click open the menu by itself; the test then needs it as the active popup to
  // click in it.
  PopupMenus::setAutoPopup("TForm3", "PopupMenu1", true);
  SpeedButton* b = form_->SpeedButton44;
  b->setBounds(40, 50, 80, 30);
  b->show();
  // Brought to the front, so that the pointer at (6, 6) meets this button and not a control above
  // it.
  b->raise();
  RealInput::move(b, {6, 6});
  // The section is set by the pointer moving over the button, not by the test. The menu commands
  // rely on it, so going on with another section would prove nothing.
  ASSERT_EQ(CurrentControlSection, "next2");
  EXPECT_FALSE(form_->N17->isChecked());
  RealInput::press(b, Qt::RightButton, {6, 6});
  RealInput::release(b, Qt::RightButton, {6, 6});
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_EQ(menu, form_->PopupMenu1);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form_->N17).center());
  EXPECT_TRUE(b->flat());
  EXPECT_EQ(key("next2", "flat"), "1");
  // The snapshot was taken before the write, when the section had no flat key yet.
  EXPECT_EQ(bakKey("next2", "flat", "<none>"), "<none>");
  EXPECT_TRUE(undo()->isEnabled());
}

// A full disk: the undo backup cannot be written, nor could the command's own
// save. One message for the failed command, and nothing of it written.
TEST_F(ButtonCommandsTest, OnAFullDiskACommandIsOneMessageAndWritesNothing) {
  start({{"next2", "visible", "true"}, {"next2", "flat", "0"}});
  CurrentControlSection = "next2";
  const QByteArray before = album_.read("\\sys.dat");
  const bool hadSnapshot = QFile::exists(album_.path("\\bak.dat"));
  {
    // Half the size of sys.dat is too little for a full copy of it, so the snapshot breaks off
    // part way. The limit ends with the block, before the checks below touch files again.
    FileSizeLimit full(rlim_t(before.size() / 2));
    // Run through the menu item, so the failure takes the way it takes for a user and ends in a
    // message box.
    form_->N17->trigger();  // "透明", as its menu item runs it
  }
  // Errors and plain messages are joined into one text: a second message of either kind would add
  // a "|" and fail. EFBIG is the system's error for a file that grows past the limit.
  EXPECT_EQ((fakes_.messages->errors + fakes_.messages->shown).join('|').toStdString(),
            WholeFileCopy::shortCopyMessage(systemReason(EFBIG)).toStdString());
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  // No cut-off snapshot may be left behind, as a later undo would restore the album from it.
  EXPECT_EQ(QFile::exists(album_.path("\\bak.dat")), hadSnapshot);
}

// One click on a menu's "删除" deletes once, so one undo brings the control
// back (a second run of the delete would have taken the snapshot again). The
// focus outline the right release drew round the control goes with it.
TEST_F(ButtonCommandsTest, EachMenuDeleteRunsOncePerClickTakesTheOutlineAndUndoes) {
  start({{"egisforpic", "visible", "true"}, {"egisforlabel", "visible", "true"}, {"egis", "visible", "true"}});
  struct Case {
    Control* control;
    const char* section;
    QMenu* menu;
    QAction* remove;
  };
  // One control for each of the three menus that have a delete item: a picture, a label and a
  // button.
  const Case cases[] = {{form_->Image48, "egisforpic", form_->PopupMenu3, form_->N23},
                        {form_->Label40, "egisforlabel", form_->PopupMenu4, form_->N40},
                        {form_->SpeedButton40, "egis", form_->PopupMenu1, form_->N15}};
  for (const char* menu : {"PopupMenu1", "PopupMenu3", "PopupMenu4"}) PopupMenus::setAutoPopup("TForm3", menu, true);
  Form6->N16->setChecked(true);  // the focus outline
  int left = 150;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    // The lefts are 250, 350 and 450 with a width of 60, so the controls do not overlap.
    c.control->setBounds(left += 100, 150, 60, 30);
    c.control->show();
    c.control->raise();
    RealInput::move(c.control, {5, 5});
    ASSERT_EQ(CurrentControlSection, c.section);
    RealInput::press(c.control, Qt::RightButton, {5, 5});
    RealInput::release(c.control, Qt::RightButton, {5, 5});
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, c.menu);
    // The outline is checked before the click in the menu; otherwise its absence afterwards would
    // prove nothing.
    EXPECT_EQ(FocusOutline::shown(form_), c.control->geometry());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(c.remove).center());
    EXPECT_TRUE(FocusOutline::shown(form_).isNull());
    EXPECT_EQ(key(c.section, "visible"), "false");
    // A second run of the delete would have taken its snapshot from the already deleted state, and
    // this key would read "false".
    EXPECT_EQ(bakKey(c.section, "visible"), "true");
    // Undo has to bring back both the stored key and the control on the window.
    undo()->trigger();
    EXPECT_EQ(key(c.section, "visible"), "true");
    EXPECT_FALSE(c.control->isHidden());
    c.control->hide();
  }
}

}  // namespace button_commands_test
