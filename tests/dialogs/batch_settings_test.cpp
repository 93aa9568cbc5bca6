// The batch control settings dialog driven through its widgets: show the
// first N, one size, one property to the 30 controls of a kind, the grid and
// the panel views. Each writing press is one command with one undo point.
#include <QLineEdit>
#include <QMenu>

#include "dialogs/batch_settings_window.h"
#include "dialogs_fixture.h"
#include "platform/vcl_font.h"

namespace batch_settings_test {

// Presses go through Form24's own widgets; results are read from the project file and from the
// controls of Form3. The text "old" in bak.dat serves as a marker: a backup overwrites it, which
// is what renewed() detects. It stays overwritten, so a test that wants to check a second command
// must plant the marker again first.
class BatchTest : public DialogsTest {
 protected:
  void open(IniRows rows = {}) {
    start(std::move(rows));
    windows.add(Form24);
    Form3->show();
    Form6->Show();
    Form6->N44Click();
    ASSERT_TRUE(Form24->isVisible());
    // Written last, so that nothing done while opening the dialog counts as a backup of the
    // command under test.
    album.writeFile("\\bak.dat", "old");
  }
  static void type(QWidget* field, const QString& text) {
    QLineEdit* line = nullptr;
    if (auto* e = qobject_cast<Edit*>(field)) line = e->lineEdit();
    // A combo box that can't be edited has no line edit and stops at the ASSERT below; choose() is
    // meant for those.
    if (auto* c = qobject_cast<QComboBox*>(field)) line = c->lineEdit();
    ASSERT_TRUE(line);
    // The typed text replaces the old content; without the selection it would be added to it.
    line->selectAll();
    QTest::keyClicks(line, text);
  }
  // A choice in one of the lists (as its drop-down sets it).
  static void choose(QComboBox* list, const QString& item) {
    const int index = list->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    // Qt reports a change only when the index really differs, so choosing the item that is already
    // current triggers nothing in the dialog.
    list->setCurrentIndex(index);
  }
  void property(const QString& kind, const QString& item, bool opposite) {
    choose(Form24->ComboBox4, kind);
    choose(Form24->ComboBox5, item);
    // A click toggles and the box keeps its state between calls, so it is clicked only when it
    // differs from the wanted value. This comes after choosing the item, because the item can
    // disable the box.
    if (Form24->CheckBox1->isChecked() != opposite) click(Form24->CheckBox1);
    click(Form24->Button2);
  }
  Control* main(const QString& component) const { return Form3->findChild<Control*>(component); }
  bool renewed() const { return snapshot() != "old"; }
};

TEST_F(BatchTest, ShowTheFirstNOfAGroup) {
  open();
  // All ten are hidden first, so the visible ones below were shown by the command.
  for (int n = 1; n <= 10; ++n) main(QString("Label%1").arg(n))->hide();
  choose(Form24->ComboBox1, "主标题");
  EXPECT_EQ(Form24->ComboBox2->count(), 10);
  // Three refusals, but one message: "-2" and "0" are dropped silently, and only "x", which is no
  // number, gives the error checked after the loop.
  for (const char* refused : {"-2", "0", "x"}) {
    SCOPED_TRACE(refused);
    type(Form24->ComboBox2, refused);
    click(Form24->Button1);
    EXPECT_EQ(sectionLines("slabel1"), QStringList{});
    EXPECT_FALSE(renewed());
  }
  EXPECT_EQ(fakes.messages->errors, QStringList{"'x' is not a valid integer value"});
  type(Form24->ComboBox2, "4");
  click(Form24->Button1);
  for (int n = 1; n <= 10; ++n) {
    // Members past the count get no "visible" key at all, rather than a stored "false".
    EXPECT_EQ(value(QString("slabel%1").arg(n), "visible"), n <= 4 ? "true" : "<none>") << n;
    EXPECT_EQ(main(QString("Label%1").arg(n))->isVisibleTo(Form3), n <= 4) << n;
  }
  EXPECT_TRUE(renewed());

  // A count past the group shows the whole group and writes no section beyond it.
  type(Form24->ComboBox2, "25");
  click(Form24->Button1);
  EXPECT_EQ(value("slabel10", "visible"), "true");
  EXPECT_EQ(value("slabel11", "visible"), "<none>");
}

TEST_F(BatchTest, SizeWritesEveryMemberAndSwitchesAutoSizeOffForPicturesAndTitles) {
  open();
  choose(Form24->ComboBox3, "副按钮");
  EXPECT_TRUE(Form24->Label2->isEnabled());
  type(Form24->Edit1, "24");
  // The height is valid and the width is not. No Height key may appear, so both fields have to be
  // read before the first write.
  type(Form24->Edit2, "7o");
  click(Form24->Button3);
  EXPECT_EQ(fakes.messages->errors, QStringList{"'7o' is not a valid integer value"});
  EXPECT_EQ(value("button1", "Height"), "<none>");
  EXPECT_FALSE(renewed());

  type(Form24->Edit2, "70");
  click(Form24->Button3);
  for (int n = 1; n <= 20; ++n) {
    const QString section = QString("button%1").arg(n);
    EXPECT_EQ(sectionLines(section), (QStringList{"Height=24", "Width=70"})) << n;
    // Section and component numbers are shifted: button1 is SpeedButton11 and button20 is
    // SpeedButton30. QSize takes the width first, so 24 high and 70 wide reads (70, 24).
    EXPECT_EQ(main(QString("SpeedButton%1").arg(n + 10))->size(), QSize(70, 24)) << n;
  }
  EXPECT_TRUE(renewed());

  choose(Form24->ComboBox3, "主标题");
  click(Form24->Button3);
  // Titles store "autosize" and pictures "Autosize"; the comparison is exact, so the different
  // spelling matters.
  EXPECT_EQ(sectionLines("slabel3"), (QStringList{"Height=24", "Width=70", "autosize=0"}));
  choose(Form24->ComboBox3, "副图像");
  click(Form24->Button3);
  EXPECT_EQ(sectionLines("picture20"), (QStringList{"Height=24", "Width=70", "Autosize=0"}));
}

TEST_F(BatchTest, APropertyGoesToTheThirtyControlsOfAKindInSectionOrder) {
  open();
  property("图像控件", "手形鼠标", true);
  QStringList expected;
  // The first ten pairs alternate, spicture1, picture1, spicture2 and so on; picture11 to
  // picture20 follow, which makes 30.
  for (int n = 1; n <= 10; ++n) expected << QString("spicture%1").arg(n) << QString("picture%1").arg(n);
  for (int n = 11; n <= 20; ++n) expected << QString("picture%1").arg(n);
  QStringList written;
  // Filtering the file's own section list checks order and completeness at once: a missing section
  // shortens the result, a swapped pair changes it.
  for (const QString& s : IniFile(album.path("\\sys.dat")).ReadSections())
    if (expected.contains(s)) written << s;
  EXPECT_EQ(written, expected);
  for (const QString& s : expected) EXPECT_EQ(value(s, "cursor"), "0") << s.toStdString();
  for (int n = 8; n <= 37; ++n) EXPECT_EQ(main(QString("Image%1").arg(n))->cursorNumber(), 0) << n;
  EXPECT_TRUE(renewed());

  property("图像控件", "透明", false);
  EXPECT_EQ(value("picture20", "Transparent"), "1");
  EXPECT_TRUE(qobject_cast<Image*>(main("Image37"))->transparent());
  EXPECT_TRUE(Form24->Image1->transparent());  // the held value

  // "反值" means nothing for delete: the box is disabled.
  choose(Form24->ComboBox5, "删除");
  EXPECT_FALSE(Form24->CheckBox1->isEnabled());
}

TEST_F(BatchTest, TheSwitchedTitleFontWritesOnlyItsOwnKeys) {
  open();
  // Label30 belongs to section label20. Its present font is kept to show that the switched font is
  // only stored and not applied to the control.
  const VclFont before = qobject_cast<Label*>(main("Label30"))->fontProps();
  QFont chosen("Noto Sans", 20);
  chosen.setBold(true);
  fakes.pickers->fonts.push_back(chosen);
  property("标题控件", "转换字体", false);
  EXPECT_EQ(value("label20", "font.style.fsbold2"), "1");
  EXPECT_EQ(value("slabel1", "font.name2"), "Noto Sans");
  EXPECT_EQ(value("slabel1", "font.name"), "<none>");
  EXPECT_EQ(sectionLines("label11").size(), 9);
  EXPECT_EQ(qobject_cast<Label*>(main("Label30"))->fontProps(), before);
  EXPECT_EQ(Form24->Label4->fontProps().name(), "Noto Sans");  // the next pick starts from it

  // A cancelled pick writes nothing.
  album.writeFile("\\bak.dat", "old");
  property("标题控件", "字体设置", false);
  EXPECT_EQ(value("slabel1", "font.name"), "<none>");
  EXPECT_FALSE(renewed());
}

TEST_F(BatchTest, DeletingTheButtonsFreesThePaletteAndHidesThemAll) {
  // Deleting only marks a control as not visible. This caption must survive it, so its other
  // settings are still there afterwards.
  open({{"sbutton1", "caption", "Home"}});
  Form7->SpeedButton1->setEnabled(false);
  Form7->SpeedButton2->setEnabled(false);
  property("按钮控件", "删除", false);
  EXPECT_TRUE(Form7->SpeedButton1->isEnabled());
  EXPECT_TRUE(Form7->SpeedButton2->isEnabled());
  for (int n = 1; n <= 30; ++n) EXPECT_FALSE(main(QString("SpeedButton%1").arg(n))->isVisibleTo(Form3)) << n;
  EXPECT_EQ(value("button20", "Visible"), "false");
  EXPECT_EQ(value("sbutton1", "caption"), "Home");
  EXPECT_TRUE(Form24->isVisible());  // no OK closes the dialog
}

TEST_F(BatchTest, TheClickSoundGoesThroughTheImportCheck) {
  open();
  album.writeWav("\\data\\click.wav");
  fakes.pickers->files.push_back(album.path("\\data\\click.wav"));
  property("按钮控件", "点击音效", false);
  EXPECT_EQ(fakes.pickers->filters.value(0), "Wav files(*.wav)|*.wav|Mp3 files(*.mp3)|*.mp3|all files(*.*)|*.*");
  EXPECT_EQ(value("sbutton1", "sound"), "\\data\\click.wav");
  EXPECT_EQ(value("button20", "sound"), "\\data\\click.wav");

  QTemporaryDir outside;
  QFile f(outside.filePath("y.wav"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // Two answers are queued for one press: the first picks a file outside the album, the second,
  // empty, declines the copy. The stored sound must then stay as it was.
  fakes.pickers->files.push_back(f.fileName());
  fakes.pickers->files.push_back(QString());  // the copy declined
  property("按钮控件", "点击音效", false);
  EXPECT_EQ(value("sbutton1", "sound"), "\\data\\click.wav");

  property("按钮控件", "点击音效", true);  // "反值": empty, no picker
  EXPECT_EQ(value("sbutton1", "sound"), "");
  // Both queued answers were used up by the press before, so the empty value just stored came from
  // the opposite box and not from a picker's answer.
  EXPECT_TRUE(fakes.pickers->files.empty());
}

TEST_F(BatchTest, TheGridFollowsTheStoredSizesAlongRowsAndColumns) {
  IniRows rows;
  for (int n = 1; n <= 20; ++n) {
    const QString s = QString("picture%1").arg(n);
    // Just two members differ, number 2 in width and number 5 in height, so each position below
    // shows whose size was added up.
    rows.push_back({s, "width", n == 2 ? "70" : "50"});
    rows.push_back({s, "height", n == 5 ? "44" : "30"});
    rows.push_back({s, "left", "500"});
    rows.push_back({s, "top", "400"});
  }
  open(rows);
  choose(Form24->ComboBox6, "副图像");
  EXPECT_TRUE(Form24->Label7->isEnabled());
  type(Form24->Edit5, "0");
  type(Form24->Edit6, "5");
  type(Form24->ComboBox8, "4");
  type(Form24->Edit7, "2");
  type(Form24->Edit8, "x");
  const QByteArray before = project();
  click(Form24->Button4);
  EXPECT_EQ(fakes.messages->beeps, 1);
  EXPECT_EQ(fakes.messages->shown, QStringList{"设置有错误！"});
  EXPECT_EQ(project(), before);

  // Twelve columns change neither the file nor the backup, but the controls are still put back:
  // Image20, moved to 7 by hand, returns to its stored 500.
  type(Form24->Edit8, "3");
  type(Form24->ComboBox8, "12");
  main("Image20")->setLeft(7);
  click(Form24->Button4);
  EXPECT_EQ(project(), before);
  EXPECT_FALSE(renewed());
  EXPECT_EQ(main("Image20")->left(), 500);  // every member at its stored place

  type(Form24->ComboBox8, "4");
  click(Form24->Button4);
  const struct {
    int member, left, top;
  } places[] = {{1, 0, 5}, {3, 124, 5}, {6, 52, 38}, {9, 0, 85}};
  for (const auto& p : places) {
    const QString section = QString("picture%1").arg(p.member);
    EXPECT_EQ(value(section, "left"), QString::number(p.left)) << p.member;
    EXPECT_EQ(value(section, "top"), QString::number(p.top)) << p.member;
    const Control* c = main(QString("Image%1").arg(p.member + 17));
    EXPECT_EQ(QPoint(c->left(), c->top()), QPoint(p.left, p.top)) << p.member;
  }
  EXPECT_TRUE(renewed());
}

TEST_F(BatchTest, PanelViewsFromThePanelMenu) {
  open();
  click(Form24->SpeedButton1);
  EXPECT_TRUE(Form24->PopupMenu1->isVisible());
  Form24->PopupMenu1->hide();
  // A single view moves its group to (8, 32) and shrinks the window. N5 must therefore restore
  // positions as well as visibility, which is why it is checked last, after two single views.
  Form24->N3->trigger();
  EXPECT_FALSE(Form24->GroupBox3->isVisibleTo(Form24));
  EXPECT_EQ(Form24->GroupBox2->pos(), QPoint(8, 32));
  EXPECT_EQ(QSize(Form24->Width(), Form24->Height()), QSize(649, 186));
  Form24->N2->trigger();
  EXPECT_EQ(Form24->GroupBox4->pos(), QPoint(8, 32));
  EXPECT_TRUE(Form24->SpeedButton4->isVisibleTo(Form24));
  Form24->N5->trigger();
  EXPECT_EQ(Form24->GroupBox4->pos(), QPoint(328, 32));
  EXPECT_EQ(Form24->GroupBox2->pos(), QPoint(8, 274));
  EXPECT_EQ(QSize(Form24->Width(), Form24->Height()), QSize(649, 427));
  EXPECT_FALSE(Form24->SpeedButton4->isVisibleTo(Form24));

  // Closing must hand the program back: the main window and Form14 accept input and the designer
  // shows.
  Form24->close();
  EXPECT_TRUE(Form3->isEnabled());
  EXPECT_TRUE(Form14->isEnabled());
  EXPECT_TRUE(Form6->isVisible());
}

}  // namespace batch_settings_test
