// The control property dialog TForm4: its ids, the four kinds it writes and
// applies, its refusal of bad numbers and its close.
#include <QAction>
#include <QLineEdit>

#include "dialogs/property_targets.h"
#include "dialogs_fixture.h"

namespace property_window_test {

// Fills the property dialog as an opener would, presses OK and compares three results: the lines
// written to the project file, the control on its form and the state of the windows. The dialog's
// caption is the id that chooses the section and the control, so it must be set before OK. The
// later tests leave the dialog's buttons aside and check the PropertyTargets lookup directly,
// which gives the section, control and kind for an id.
class PropertyTest : public DialogsTest {
 protected:
  // The dialog as an opener leaves it: caption, the four numbers, the text.
  void open(const QString& id, const QStringList& numbers, const QString& text = QString()) {
    Form4->SetCaption(id);
    // The order is height, width, top, left, which is not the order of QRect. A number left out of
    // the list becomes an empty field, because value(k) returns an empty string past the end.
    Edit* const edits[] = {Form4->Edit1, Form4->Edit2, Form4->Edit3, Form4->Edit4};
    for (int k = 0; k < 4; ++k) edits[k]->setText(numbers.value(k));
    Form4->Edit5->setText(text);
    DialogFrame::open(Form4);
  }
  // The main window's checkable popup item `name`, made when its menu is not.
  static QAction* menuItem(const char* name) {
    // An existing item is reused, so the dialog and the test look at the same one. A new item
    // belongs to Form3 and carries the name by which it can be found.
    QAction* item = Form3->findChild<QAction*>(name);
    if (!item) {
      item = new QAction(Form3);
      item->setObjectName(name);
    }
    item->setCheckable(true);
    return item;
  }
  // Typed key by key (characters beyond ASCII as key events with their text).
  static void type(Edit* edit, const QString& text) {
    edit->lineEdit()->selectAll();
    for (QChar ch : text)
      QTest::sendKeyEvent(QTest::Click, edit->lineEdit(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
};

TEST_F(PropertyTest, ButtonTakesItsKeysInOrderAndShowsThem) {
  start({{"button7", "visible", "true"}, {"button7", "autosize", "1"}});
  album.writeFile("\\bak.dat", "old");
  // The fields open with 1 everywhere, so the numbers checked later can only come from typing.
  open("Button7", {"1", "1", "1", "1"});
  // The user's way: typed fields, a chosen layout, a picked colour.
  type(Form4->Edit1, "31");
  type(Form4->Edit2, "96");
  type(Form4->Edit3, "140");
  type(Form4->Edit4, "12");
  Form4->PageControl1->setActivePage(Form4->TabSheet2);
  type(Form4->Edit5, QStringLiteral("下一张"));
  Form4->ComboBox1->setCurrentIndex(3);
  // The colour is queued before the press on Shape1, which asks for it. Red is stored as 255, so
  // the red part sits in the lowest byte of the number.
  fakes.pickers->colours.push_back(QColor(255, 0, 0));
  QTest::mousePress(Form4->Shape1, Qt::LeftButton, {}, QPoint(3, 3));
  const QByteArray before = project();
  click(Form4->BitBtn1);

  // Keys already in the section keep their place and new ones follow in the order of writing, so
  // this comparison also fixes the writing order: colour first, caption last.
  EXPECT_EQ(sectionLines("button7"),
            (QStringList{"visible=true", "autosize=1", "font.color=255", "ltems=3", "height=31", "width=96",
                         "top=140", "left=12", QStringLiteral("caption=下一张")}));
  EXPECT_EQ(snapshot(), before);
  // The number in the id is not that of the component: Button7 is SpeedButton17, just as Button20
  // is SpeedButton30 in the table below.
  SpeedButton* b = Form3->SpeedButton17;
  EXPECT_EQ(b->fontProps().color(), 255);
  EXPECT_EQ(b->layout(), SpeedButton::GlyphTop);
  // QRect takes left, top, width, height, so the typed 31, 96, 140, 12 come back as 12, 140, 96,
  // 31.
  EXPECT_EQ(b->geometry(), QRect(12, 140, 96, 31));
  EXPECT_EQ(b->caption(), QStringLiteral("下一张"));
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_TRUE(Form3->isEnabled());
}

TEST_F(PropertyTest, NoLayoutChosenWritesMinusOneAndKeepsTheLayout) {
  start();
  // The layout is set to something specific first, so keeping it can be told from resetting it.
  // The missing choice is still written, as -1.
  Form3->SpeedButton1->setLayout(SpeedButton::GlyphRight);
  Form4->ComboBox1->setCurrentIndex(-1);
  open("Sbutton1", {"20", "30", "40", "50"}, "A");
  click(Form4->BitBtn1);
  EXPECT_EQ(value("sbutton1", "ltems"), "-1");
  EXPECT_EQ(Form3->SpeedButton1->layout(), SpeedButton::GlyphRight);
  EXPECT_EQ(Form3->SpeedButton1->caption(), "A");
}

TEST_F(PropertyTest, PictureMovesWithoutAutoSize) {
  start();
  QAction* autoSizeItem = menuItem("N12");
  autoSizeItem->setChecked(true);
  // Both the picture and its menu item start with auto size on, since OK must turn off the two
  // together; the typed 55 by 44 then holds as the picture's size.
  Form3->Image5->setAutoSize(true);
  Form4->Edit5->setText("ignored");
  open("Pic3", {"44", "55", "66", "77"});
  click(Form4->BitBtn1);
  EXPECT_EQ(sectionLines("pic3"),
            (QStringList{"height=44", "width=55", "top=66", "left=77", "autosize=0"}));
  EXPECT_FALSE(Form3->Image5->autoSize());
  EXPECT_EQ(Form3->Image5->geometry(), QRect(77, 66, 55, 44));
  EXPECT_FALSE(autoSizeItem->isChecked());
}

TEST_F(PropertyTest, TitleBarPictureIsUndocked) {
  start();
  // The picture starts docked at the top. OK has to undock it so that the typed left 6 and top 5
  // decide its place, and it stores that as align=alnone.
  Form3->Image38->setAlign(Align::Top);
  QAction* autoSizeItem = menuItem("N48");
  autoSizeItem->setChecked(true);
  open(QStringLiteral("标题栏设置："), {"30", "200", "5", "6"});
  click(Form4->BitBtn1);
  EXPECT_EQ(sectionLines("picforcaption"),
            (QStringList{"height=30", "width=200", "top=5", "left=6", "autosize=0", "align=alnone"}));
  EXPECT_EQ(Form3->Image38->align(), Align::None);
  EXPECT_EQ(Form3->Image38->geometry(), QRect(6, 5, 200, 30));
  EXPECT_FALSE(autoSizeItem->isChecked());
}

TEST_F(PropertyTest, TitleShowsWhatTheFileGivesBack) {
  start();
  Form6->Label1->setCaption("5");
  // Form14 is disabled beforehand, so finding it enabled at the end shows that the close gave it
  // back.
  Form14->setEnabled(false);
  Form3->Label1->setAutoSize(true);
  // For a title the colour of Shape1 is written as the decimal number of its brush colour:
  // 0x00FF00 becomes 65280.
  Form4->Shape1->setBrushColor(0x00FF00);
  open("htmii", {"20", "90", "7", "8"}, QStringLiteral("主页"));
  click(Form4->BitBtn1);
  EXPECT_EQ(sectionLines("htmii"), (QStringList{"color=65280", "height=20", "width=90", "top=7", "left=8",
                                                QStringLiteral("caption=主页"), "autosize=0"}));
  EXPECT_EQ(Form14->Label38->caption(), QStringLiteral("主页"));
  EXPECT_EQ(Form14->Label38->color(), 0x00FF00);
  EXPECT_EQ(Form14->Label38->geometry(), QRect(8, 7, 90, 20));
  EXPECT_TRUE(Form14->isEnabled());

  // A main title given an empty text shows none.
  Form6->Label1->setCaption("2");
  open("Slabel1", {"20", "90", "7", "8"}, "");
  click(Form4->BitBtn1);
  EXPECT_EQ(value("slabel1", "caption"), "");
  EXPECT_EQ(Form3->Label1->caption(), "");
  EXPECT_FALSE(Form3->Label1->autoSize());
}

TEST_F(PropertyTest, UnknownIdWritesNothingAndCloses) {
  start();
  // Ids are matched with their case: "Sbutton1" is an id, while "sbutton1" is only the name of its
  // section. OK on an unknown id makes no backup either, yet it closes the dialog, unlike OK on a
  // bad number.
  for (const char* id : {"Label99", "sbutton1", "一般设置"}) {
    SCOPED_TRACE(id);
    const QByteArray before = project();
    open(QString::fromUtf8(id), {"1", "2", "3", "4"});
    click(Form4->BitBtn1);
    EXPECT_EQ(project(), before);
    EXPECT_TRUE(album.read("\\bak.dat").isEmpty());
    EXPECT_FALSE(Form6->N17->isEnabled());
    EXPECT_FALSE(Form4->isVisible());
  }
}

TEST_F(PropertyTest, BadNumberIsRefusedBeforeAnythingIsWritten) {
  start({{"spicture2", "top", "10"}});
  album.writeFile("\\bak.dat", "old");
  Form3->Image9->setGeometry(1, 10, 30, 30);
  open("spicture2", {"20", "20", "1", "2"});
  // The bad number is in the third field, after two good ones. An unchanged file therefore shows
  // that all the numbers are checked before the first is written.
  type(Form4->Edit3, "14x");
  const QByteArray before = project();
  click(Form4->BitBtn1);
  EXPECT_EQ(fakes.messages->errors, QStringList{"'14x' is not a valid integer value"});
  EXPECT_EQ(Form4->focusWidget(), static_cast<QWidget*>(Form4->Edit3->lineEdit()));
  EXPECT_EQ(project(), before);
  EXPECT_EQ(snapshot(), "old");
  EXPECT_EQ(Form3->Image9->geometry(), QRect(1, 10, 30, 30));
  EXPECT_TRUE(Form4->isVisible());
}

TEST_F(PropertyTest, CloseGivesTheLayoutBackAndCentresTheDialog) {
  start();
  setScreen(1366, 768);
  // As a title opener leaves it.
  Form4->ComboBox1->hide();
  Form4->Label6->setCaption(QStringLiteral("背景色："));
  Form4->Shape1->setLeft(88);
  Form4->TabSheet2->hide();
  // Hiding a sheet only hides its tab: the page still counts, so index 1 stays valid.
  EXPECT_EQ(Form4->PageControl1->count(), 2);
  EXPECT_FALSE(Form4->PageControl1->isTabVisible(1));
  Form4->Show();
  Form4->SetWidth(241);
  Form4->SetHeight(236);
  Form4->close();
  // isHidden is used because the dialog is closed by now: isVisible would be false for its
  // children whatever their own state.
  EXPECT_FALSE(Form4->TabSheet2->isHidden());
  EXPECT_TRUE(Form4->PageControl1->isTabVisible(1));
  EXPECT_FALSE(Form4->ComboBox1->isHidden());
  EXPECT_EQ(Form4->Label6->caption(), QStringLiteral("方式："));
  EXPECT_EQ(Form4->Shape1->left(), 168);
  // 683 - 120.5 is 562.5, and the half is dropped.
  EXPECT_EQ(Form4->Left(), 562);
  EXPECT_EQ(Form4->Top(), 266);  // 384 - 118
}

// ---- ids

struct IdCase {
  // The id as the dialog's caption carries it. The section is its lower-case form, except for the
  // title bar picture, whose section has a name of its own.
  const char* id;
  const char* section;
  const char* component;
  PropertyTargets::Kind kind;
};

TEST_F(PropertyTest, IdsNameTheirSectionAndControl) {
  start();
  using K = PropertyTargets::Kind;
  // The rows sample the different offsets between id and component, such as Pic5 to Image7 and
  // picture1 to Image18. Component names do not identify a control by themselves: ok2 gives a
  // SpeedButton1, and so does Sbutton1 in the tests above. That is why the window is checked
  // separately for soft2.
  const IdCase cases[] = {
      {"Sbutton10", "sbutton10", "SpeedButton10", K::Button},
      {"Button20", "button20", "SpeedButton30", K::Button},
      {"PageButton1", "pagebutton1", "SpeedButton33", K::Button},
      {"seebutton", "seebutton", "SpeedButton48", K::Button},
      {"Slabel3", "slabel3", "Label3", K::Title},
      {"label20", "label20", "Label30", K::Title},
      {"pageforlabel", "pageforlabel", "Label45", K::Title},
      {"Pic5", "pic5", "Image7", K::Picture},
      {"picture1", "picture1", "Image18", K::Picture},
      {"rimforpic", "rimforpic", "Image59", K::Picture},
      {"标题栏设置：", "picforcaption", "Image38", K::TitleBarPicture},
      {"ok2", "ok2", "SpeedButton1", K::Button},
      {"mailii", "mailii", "Label39", K::Title},
      {"soft2", "soft2", "SpeedButton41", K::Button},
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(c.id);
    const auto target = PropertyTargets::find(QString::fromUtf8(c.id));
    // Both ASSERTs stop the test before an empty result or a null control is dereferenced.
    ASSERT_TRUE(target);
    EXPECT_EQ(target->section, c.section);
    ASSERT_TRUE(target->control);
    EXPECT_EQ(target->control->objectName(), c.component);
    EXPECT_EQ(target->kind, c.kind);
  }
  EXPECT_EQ(PropertyTargets::find("soft2")->control->window(), Form15);
  for (const char* id : {"sbutton1", "button1", "Label11", "pic1", "pagebutton1", "shape1", "Picforcaption"})
    EXPECT_FALSE(PropertyTargets::find(QString::fromLatin1(id))) << id;
  // 55 buttons, 51 titles, 58 pictures and the title bar picture, each once.
  const QStringList ids = PropertyTargets::ids();
  EXPECT_EQ(ids.size(), 165);
  EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 165);
  // The enum value is the index, so the array needs one place for each kind and has to grow if a
  // kind is added.
  int kinds[4] = {};
  for (const QString& id : ids) ++kinds[int(PropertyTargets::find(id)->kind)];
  EXPECT_EQ(kinds[int(K::Button)], 55);
  EXPECT_EQ(kinds[int(K::Title)], 51);
  EXPECT_EQ(kinds[int(K::Picture)], 58);
  EXPECT_EQ(kinds[int(K::TitleBarPicture)], 1);
}

}  // namespace property_window_test
