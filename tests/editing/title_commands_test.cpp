// The property commands of the main window's title menu on the title
// CurrentControlSection names: flags, click sound, "删除", "一般设置", fonts.
#include <QComboBox>

#include "editing/editing_fixture.h"
#include "editing/property_commands.h"
#include "editing/menu_items.h"
#include "platform/error.h"
#include "player/link_commands.h"
#include "player/play_state.h"

namespace title_commands_test {

// Runs the title menu's commands against the form and checks what each one leaves in the label, in
// its section of sys.dat and in the undo copy bak.dat. The global CurrentControlSection picks the
// target, so it has to be set before a command runs. The flag commands also depend on their menu
// item's check mark, and the sound and font commands take their answers from pickers whose queues
// the tests fill beforehand. A refused or cancelled command must leave both files byte for byte as
// they were. The fixture adds nothing to EditingTest and only gives these tests their own suite
// name.
class TitleCommandsTest : public EditingTest {};

using Command = void (*)(TForm3&);

TEST_F(TitleCommandsTest, ForeignSectionsWriteNothingAndTakeNoBackup) {
  start();
  RecordingFontPicker* picker = fontPicker();
  // A known text in the backup and an enabled redo give the expectations at the end something that
  // would visibly change if a refused command took a snapshot.
  album_.writeFile("\\bak.dat", "earlier");
  redo()->setEnabled(true);
  const QByteArray before = album_.read("\\sys.dat");
  // One file and one font are waiting, so a command that wrongly opened a picker would get an
  // answer and go on to write instead of stopping as if cancelled.
  picker->files.push_back(album_.path("\\data\\x.wav"));
  picker->fonts.push_back(QFont("宋体", 12));
  // A null name marks a command for which the test sets no check mark. N40Click is a member of the
  // form, hence the lambda that gives it the same signature as the others.
  const std::pair<const char*, Command> commands[] = {
      {"N41", &PropertyCommands::N41Click}, {"N37", &PropertyCommands::N37Click}, {"N38", &PropertyCommands::N38Click},
      {"N36", &PropertyCommands::N36Click}, {nullptr, &PropertyCommands::N33Click}, {nullptr, &PropertyCommands::N34Click},
      {nullptr, [](TForm3& f) { f.N40Click(); }}, {nullptr, &PropertyCommands::N32Click}};
  // The match is case-sensitive: "Slabel2" counts as foreign although the lower-case slabel
  // sections are titles. The empty string stands for no selection.
  for (const char* section : {"Slabel2", "Picture4", "sbutton1", "picture4", ""}) {
    for (const auto& [name, command] : commands) {
      for (bool mark : {true, false}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(section, name ? name : "").arg(mark).toStdString());
        CurrentControlSection = section;
        if (name) item(name)->setChecked(mark);
        command(*form_);
      }
    }
  }
  // Neither the hover font nor the hand cursor nor the sound of the page-number title.
  CurrentControlSection = "pageforlabel";
  choose("N37", true, &PropertyCommands::N37Click);
  choose("N36", true, &PropertyCommands::N36Click);
  PropertyCommands::N34Click(*form_);
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_TRUE(redo()->isEnabled());
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_TRUE(picker->filters.isEmpty());
  EXPECT_TRUE(picker->offered.isEmpty());
  // N37 gives a title it accepts cursor -21, as the next test shows, so 0 means the refusal spared
  // the label as well as the file.
  EXPECT_EQ(form_->Label45->cursorNumber(), 0);
}

TEST_F(TitleCommandsTest, FlagsFollowTheMarkAndAutoSizeOffKeepsTheSize) {
  // The stored size is there to be left alone: N41 changes the label's size on screen, yet width
  // must still read 48 after the mark has gone on and off.
  start({{"slabel3", "height", "16"}, {"slabel3", "width", "48"}});
  Label* title = form_->Label3;
  title->setCaption("a rather long title caption");
  CurrentControlSection = "slabel3";
  choose("N41", true, &PropertyCommands::N41Click);
  const QSize autoSized = title->size();
  EXPECT_EQ(key("slabel3", "autosize"), "1");
  choose("N41", false, &PropertyCommands::N41Click);
  // Switching autosize off freezes the size the caption gave and does not go back to the stored 16
  // by 48.
  EXPECT_EQ(title->size(), autoSized);
  EXPECT_EQ(key("slabel3", "autosize"), "0");
  EXPECT_EQ(key("slabel3", "width"), "48");

  choose("N38", true, &PropertyCommands::N38Click);
  EXPECT_TRUE(title->transparent());
  EXPECT_EQ(key("slabel3", "transparent"), "1");
  // Sections of the label family sit ten below their control's number: label7 is Label17, just as
  // label1 is Label11 further down.
  CurrentControlSection = "label7";
  choose("N37", true, &PropertyCommands::N37Click);
  EXPECT_EQ(form_->Label17->cursorNumber(), -21);
  EXPECT_EQ(key("label7", "cursor"), "-21");
}

TEST_F(TitleCommandsTest, ClickSoundInACdAlbumIsStoredRelativeToTheAlbum) {
  start();
  album_.writeWav("\\data\\s.wav");
  CdAlbum = true;
  Form1->Edit1->setText(QString());
  CurrentControlSection = "next1forlabel";
  fakes_.pickers->files.push_back(album_.path("\\data\\s.wav"));
  choose("N36", true, &PropertyCommands::N36Click);
  EXPECT_EQ(key("next1forlabel", "sound"), "\\data\\s.wav");
  EXPECT_TRUE(fakes_.messages->shown.isEmpty());
  EXPECT_EQ(key("next1forlabel", "sound2", "<none>"), "<none>");
}

TEST_F(TitleCommandsTest, DeleteResetsTheToolTitleAndLeavesItsLookOnScreen) {
  // The label gets a caption, colour, font, cursor and bounds that all differ from the defaults,
  // so that each one shows whether the delete reset it or left it.
  start({{"htmforlabel", "visible", "true"}, {"htmforlabel", "line", "www.mine.cn"}});
  Label* title = form_->Label38;
  showAt(title, "htmforlabel", 120, 90, 100, 30);
  title->setCaption("主页");
  title->setColor(255);
  VclFont bold = title->fontProps();
  bold.setStyles(1 | 4);
  bold.setSize(14);
  title->setFontProps(bold);
  title->setCursorNumber(-21);
  CurrentControlSection = "htmforlabel";
  form_->N40Click();
  const QStringList keys = keysOf("htmforlabel");
  EXPECT_LT(keys.indexOf("line"), keys.indexOf("color"));
  EXPECT_EQ(key("htmforlabel", "line"), LinkCommands::kDefaultHomePage);
  EXPECT_EQ(key("htmforlabel", "autosize"), "0");
  EXPECT_EQ(key("htmforlabel", "height"), "17");
  EXPECT_EQ(key("htmforlabel", "width"), "73");
  EXPECT_EQ(key("htmforlabel", "caption"), "我的主页");
  EXPECT_EQ(key("htmforlabel", "visible"), "false");
  EXPECT_EQ(key("htmforlabel", "font.size2"), "10");
  // From here on the label itself is checked, and it differs from the file on purpose. Visibility,
  // cursor and font are reset, but the caption stays "主页" while the file says "我的主页", and the size
  // stays 100 by 30 while the file says 73 by 17.
  EXPECT_TRUE(title->isHidden());
  EXPECT_EQ(title->cursorNumber(), 0);
  EXPECT_EQ(title->fontProps().styles(), 0);
  EXPECT_EQ(title->fontProps().size(), 10);
  EXPECT_EQ(title->fontProps().name(), "宋体");
  EXPECT_EQ(title->caption(), "主页");
  EXPECT_EQ(title->color(), 255);
  EXPECT_EQ(title->geometry(), QRect(120, 90, 100, 30));
}

TEST_F(TitleCommandsTest, DeleteOrderPerFamily) {
  start();
  for (int n = 1; n <= 10; ++n) form_->label(n)->show();  // every main title
  form_->Label11->show();                                  // label1
  album_.writeFile("\\bak.dat", "earlier");
  const QByteArray before = album_.read("\\sys.dat");

  // With all ten main titles showing, both slabel1 and slabel5 have a higher neighbour on screen
  // and are refused. The wording differs: slabel1 is named as the last to go, any other title as
  // one that has to wait.
  CurrentControlSection = "slabel1";
  form_->N40Click();
  EXPECT_EQ(fakes_.messages->shown, QStringList{"请按顺序从大到小删除标题！\n先删除Slabel10...最后删除Slabel1"});
  CurrentControlSection = "slabel5";
  form_->N40Click();
  EXPECT_EQ(fakes_.messages->shown.last(), "请按顺序从大到小删除标题！\n先删除Slabel10...才能删除Slabel5");
  form_->Label13->show();  // label3
  CurrentControlSection = "label2";
  form_->N40Click();  // a beep alone
  // Each of the three refusals beeps, but only the two main titles bring up a message.
  EXPECT_EQ(fakes_.messages->beeps, 3);
  EXPECT_EQ(fakes_.messages->shown.size(), 2);
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");

  // label3 is still showing, so a visible title further up does not block label1; what held label2
  // back was its direct neighbour. The main titles on screen do not count either.
  CurrentControlSection = "label1";  // label2 hidden: its own family's order only
  form_->N40Click();
  EXPECT_EQ(key("label1", "visible"), "false");
  EXPECT_EQ(key("label1", "caption"), "Label1");
  EXPECT_EQ(key("label1", "autosize"), "1");
  EXPECT_TRUE(form_->Label11->isHidden());
}

TEST_F(TitleCommandsTest, DeleteOfTheWindowAdjustTitleLeavesTheAdjustedLayoutFirst) {
  start({{"form20", "right", "1"}, {"form20", "down", "1"}});
  WindowAdjustState = 1;
  form_->Image60->hide();
  form_->SpeedButton46->hide();
  CurrentControlSection = "formlabel";
  form_->N40Click();
  // The delete first moves the state from 1 to 2 and clears both form20 flags, then resets the
  // title's own keys, of which the caption is checked.
  EXPECT_EQ(WindowAdjustState, 2);
  EXPECT_EQ(key("form20", "right"), "0");
  EXPECT_EQ(key("form20", "down"), "0");
  EXPECT_EQ(key("formlabel", "caption"), "调节窗体");
}

TEST_F(TitleCommandsTest, PictureAndTitleDeletesInOneScopeLeaveOneSnapshot) {
  start({{"closeforpic", "visible", "true"}, {"closeforlabel", "visible", "true"}});
  const QByteArray before = album_.read("\\sys.dat");
  {
    // The outer scope makes the four commands share one snapshot. If a later one took its own,
    // bak.dat would already hold closeforpic as deleted and no longer equal the bytes read before
    // the first.
    UndoBackup::Scope command;
    for (const char* section : {"closeforpic", "closeforlabel"}) {
      CurrentControlSection = section;
      // Both deletes run on both sections, and the one that does not fit the section must do
      // nothing. N40Click relies on N23Click leaving CurrentControlSection as it was.
      guard([&] {
        form_->N23Click();
        form_->N40Click();
      });
      EXPECT_EQ(CurrentControlSection, section);
    }
  }
  EXPECT_EQ(key("closeforlabel", "width"), "57");
  EXPECT_EQ(key("closeforpic", "visible"), "false");
  EXPECT_EQ(album_.read("\\bak.dat"), before);
}

TEST_F(TitleCommandsTest, GeneralSettingsOpensInTheTitleLayout) {
  start();
  Label* title = form_->Label39;  // mailforlabel
  // The negative left edge has to reach the edit field unchanged, as "-12".
  title->setBounds(-12, 40, 90, 20);
  title->setCaption("给我写信");
  title->setTransparent(true);
  title->setColor(-2147483643);
  CurrentControlSection = "mailforlabel";
  PropertyCommands::N32Click(*form_);
  EXPECT_EQ(Form4->Caption(), "mailforlabel");
  EXPECT_EQ(Form4->Shape1->brushColor(), -2147483643);
  EXPECT_EQ(Form4->Edit5->text(), "给我写信");
  EXPECT_EQ(Form4->Edit4->text(), "-12");
  EXPECT_EQ(Form4->Shape1->left(), 88);
  EXPECT_TRUE(Form4->ComboBox1->isHidden());
  EXPECT_EQ(Form4->Label6->caption(), "背景色：");
  EXPECT_FALSE(Form4->TabSheet2->isHidden());
  EXPECT_TRUE(Form4->isVisible());
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_EQ(album_.read("\\bak.dat"), QByteArray());
  // Form4 is shared with the buttons. Closing it must undo the title layout, moving Shape1 from 88
  // back to 168 and showing ComboBox1 again, or the next button would open in the wrong layout.
  Form4->Close();
  // The next opener, a button's, finds the button layout again.
  EXPECT_FALSE(Form4->ComboBox1->isHidden());
  EXPECT_EQ(Form4->Label6->caption(), "方式：");
  EXPECT_EQ(Form4->Shape1->left(), 168);

  CurrentControlSection = "slabel4";
  PropertyCommands::N32Click(*form_);
  // The caption shows a main title with a capital S although the section name is lower case;
  // mailforlabel above is shown as it is.
  EXPECT_EQ(Form4->Caption(), "Slabel4");
}

TEST_F(TitleCommandsTest, FontsOpenOnTheStoredFontAndWriteTheirNineKeys) {
  start({{"softforlabel", "font.name", "宋体"}, {"softforlabel", "font.size", "9"},
         {"softforlabel", "font.name2", "宋体"}, {"softforlabel", "font.size2", "20"}});
  Label* title = form_->Label42;
  VclFont hover = title->fontProps();
  hover.setSize(20);
  // The label now shows size 20 while the stored normal font is 9, so the offered font reveals
  // whether N33 reads the file or the screen.
  title->setFontProps(hover);  // showing its hover font
  CurrentControlSection = "softforlabel";
  RecordingFontPicker* picker = fontPicker();

  // Cancel: nothing written, no backup.
  const QByteArray before = album_.read("\\sys.dat");
  // No font is queued yet, which the picker treats as a cancel.
  PropertyCommands::N33Click(*form_);
  EXPECT_EQ(album_.read("\\sys.dat"), before);
  EXPECT_EQ(album_.read("\\bak.dat"), QByteArray());
  ASSERT_EQ(picker->offered.size(), 1);
  // Points become pixels at 96 per inch: 9 * 96 / 72 = 12. The stored hover size offered by N34
  // below gives 20 * 96 / 72 = 26.67, rounded to 27.
  EXPECT_EQ(picker->offered[0].pixelSize(), 12);

  QFont chosen("宋体");
  chosen.setPointSize(12);
  chosen.setBold(true);
  chosen.setUnderline(true);
  picker->fonts.push_back(chosen);
  const QStringList keysBefore = keysOf("softforlabel");
  PropertyCommands::N34Click(*form_);
  EXPECT_EQ(picker->offered[1].pixelSize(), 27);
  EXPECT_EQ(title->fontProps().size(), 12);
  // Bold is 1 and underline is 4, the same two styles the four keys below store as 1, 0, 1, 0.
  EXPECT_EQ(title->fontProps().styles(), 1 | 4);
  EXPECT_EQ(key("softforlabel", "font.size2"), "12");
  EXPECT_EQ(key("softforlabel", "font.size"), "9");
  const QStringList styles = {key("softforlabel", "font.style.fsbold2"), key("softforlabel", "font.style.fsitalic2"),
                              key("softforlabel", "font.style.fsunderline2"),
                              key("softforlabel", "font.style.fsstrikeout2")};
  EXPECT_EQ(styles, (QStringList{"1", "0", "1", "0"}));
  // Keys ending in 2 belong to the hover font. Any new key without that ending would mean N34 had
  // written to the normal font, whose size must also still be 9.
  for (const QString& k : keysOf("softforlabel"))
    if (!keysBefore.contains(k)) {
      EXPECT_TRUE(k.endsWith('2')) << k.toStdString();
    }
  // The cancelled N33 wrote nothing, so the state before N34 is still the one read at the start.
  EXPECT_EQ(album_.read("\\bak.dat"), before);
}

}  // namespace title_commands_test
