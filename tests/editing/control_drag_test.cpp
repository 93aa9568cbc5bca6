// Dragging, selecting and storing the main window's buttons, pictures and
// frames, with mouse events on the controls.
#include <QCheckBox>

#include "editing/editing_fixture.h"
#include "editing/menu_items.h"

namespace control_drag_test {

class ControlDragTest : public EditingTest {
 protected:
  QAction* item(const char* name) { return MenuItems::find(form_, QString::fromLatin1(name)); }
  // Press at `from`, move with the left button to `to`, release there (all in
  // the control's own pixels at the press).
  void drag(Control* c, QPoint from, QPoint to) {
    press(c, from);
    moveTo(c, to, Qt::LeftButton);
    release(c, to - (to - from));
  }
};

TEST_F(ControlDragTest, ButtonDragByTheMoveSwitchTheDesignerAndThePalette) {
  struct Case {
    const char* name;
    bool moveTicked, designer, palette;
    QPoint ends;          // where the button stands after the drag
    bool written, backup;
    bool sub = false;     // sub button 3 ([button3]) instead of main button 3
  } cases[] = {
      {"move ticked", true, true, true, {130, 120}, true, true},
      {"move unticked", false, true, true, {100, 100}, true, false},
      {"designer hidden", true, false, true, {100, 100}, true, false},
      {"palette hidden", true, true, false, {130, 120}, false, false},
      {"sub button, move ticked", true, true, true, {130, 120}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    windows_.clear();
    CurrentControlSection.clear();
    const QString section = c.sub ? "button3" : "sbutton3";
    start({{section, "visible", "true"}});
    SpeedButton* button = c.sub ? form_->SpeedButton13 : form_->SpeedButton3;
    showAt(button, section, 100, 100, 80, 40);
    form_->N4->setChecked(c.moveTicked);
    Form6->setVisible(c.designer);
    Form7->setVisible(c.palette);
    album_.writeFile("\\bak.dat", "earlier");

    press(button, QPoint(5, 5));
    moveTo(button, QPoint(35, 25), Qt::LeftButton);
    EXPECT_EQ(button->pos(), c.ends);
    release(button, QPoint(35, 25) - (c.ends - QPoint(100, 100)));
    EXPECT_EQ(key(section, "left"), QString::number(c.written ? c.ends.x() : 100));
    EXPECT_EQ(key(section, "top"), QString::number(c.written ? c.ends.y() : 100));
    EXPECT_EQ(album_.read("\\bak.dat") != "earlier", c.backup);
    EXPECT_EQ(undo()->isEnabled(), c.backup);
    EXPECT_EQ(CurrentControlSection, c.designer ? section : "");
    if (c.sub) {
      EXPECT_EQ(form_->Edit2->text(), "3");
    }
  }
}

TEST_F(ControlDragTest, SubPicturePressRecordsItsNumberAndMainPicturesDoNot) {
  start();
  form_->Image26->show();  // sub picture 9
  form_->Image10->show();  // main picture 3
  form_->Edit2->setText("4");
  QTest::mousePress(form_->Image10, Qt::LeftButton, {}, QPoint(7, 8));
  EXPECT_EQ(form_->Edit2->text(), "4");
  QTest::mouseRelease(form_->Image10, Qt::LeftButton, {}, QPoint(7, 8));
  form_->Edit2->setText("4");
  QTest::mousePress(form_->Image26, Qt::LeftButton, {}, QPoint(2, 3));
  EXPECT_EQ(form_->Edit2->text(), "9");
  EXPECT_EQ(QPoint(DragStartX, DragStartY), QPoint(2, 3));
  QTest::mouseRelease(form_->Image26, Qt::LeftButton, {}, QPoint(2, 3));
}

TEST_F(ControlDragTest, ReleaseWithoutMovementTakesNoBackup) {
  start();
  SpeedButton* button = form_->SpeedButton3;
  showAt(button, "sbutton3", 40, 50, 80, 40);
  form_->N4->setChecked(true);
  album_.writeFile("\\bak.dat", "earlier");
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo()->isEnabled());
  EXPECT_EQ(key("sbutton3", "top"), "50");
}

TEST_F(ControlDragTest, PointingSetsTheMarksOfTheButtonsMenu) {
  start({{"sbutton2", "picture", ""},
         {"sbutton2", "sound", "\\data\\a.wav"},
         {"button1", "picture", "false"}});
  SpeedButton* main2 = form_->SpeedButton2;
  SpeedButton* sub1 = form_->SpeedButton11;
  SpeedButton* page4 = form_->SpeedButton34;
  for (SpeedButton* b : {main2, sub1, page4}) b->show();

  main2->setFlat(true);
  main2->setCursorNumber(-21);
  moveTo(main2, QPoint(3, 3));
  EXPECT_EQ(CurrentControlSection, "sbutton2");
  EXPECT_TRUE(form_->N17->isChecked());
  EXPECT_TRUE(form_->N18->isChecked());  // an empty picture still counts
  EXPECT_TRUE(form_->N21->isChecked());
  EXPECT_TRUE(form_->N22->isChecked());
  EXPECT_TRUE(item("N1")->isVisible());

  sub1->setCursorNumber(-22);  // neither arrow nor hand: the mark stays
  moveTo(sub1, QPoint(3, 3));
  EXPECT_EQ(CurrentControlSection, "button1");
  EXPECT_FALSE(form_->N17->isChecked());
  EXPECT_TRUE(form_->N21->isChecked());
  EXPECT_FALSE(form_->N18->isChecked());  // "false"
  EXPECT_FALSE(form_->N22->isChecked());

  moveTo(page4, QPoint(3, 3));
  moveTo(page4, QPoint(4, 4));
  EXPECT_EQ(CurrentControlSection, "pagebutton4");
  EXPECT_FALSE(item("N1")->isVisible());
  EXPECT_FALSE(form_->N18->isChecked());  // no picture key at all

  // The item's change runs the menu's rules with the section pointed at
  // before; the next move settles it.
  moveTo(main2, QPoint(3, 3));
  moveTo(main2, QPoint(4, 4));
  EXPECT_TRUE(item("N1")->isVisible());
}

TEST_F(ControlDragTest, RightClickOnAPictureStoresAndOutlinesBeforeItsMenuOpens) {
  start();
  Image* picture = form_->Image9;  // main picture 2
  showAt(picture, "spicture2", 60, 70, 58, 58);
  IniFile(album_.path("\\sys.dat")).WriteString("spicture2", "top", "070");  // the same value, written otherwise
  item("N7")->setChecked(true);
  Form6->N16->setChecked(true);
  PopupMenus::setAutoPopup("TForm3", "PopupMenu3", true);
  album_.writeFile("\\bak.dat", "earlier");

  bool outlinedFirst = false, storedFirst = false;
  QObject::connect(form_->PopupMenu3, &QMenu::aboutToShow, form_, [&] {
    outlinedFirst = FocusOutline::shown(form_) == picture->geometry();
    storedFirst = key("spicture2", "top") == "70";
  });
  press(picture, QPoint(10, 10), Qt::RightButton);
  release(picture, QPoint(10, 10), Qt::RightButton);
  EXPECT_TRUE(form_->PopupMenu3->isVisible());
  EXPECT_TRUE(outlinedFirst);
  EXPECT_TRUE(storedFirst);
  EXPECT_EQ(album_.read("\\bak.dat"), "earlier");
  EXPECT_FALSE(undo()->isEnabled());
  form_->PopupMenu3->hide();
}

// The outline a release draws keeps to its control: a settings dialog that
// then gives the button another height or place moves the outline with it.
TEST_F(ControlDragTest, TheOutlineKeepsToItsControlWhenItsSizeChanges) {
  start({{"sbutton3", "visible", "true"}});
  SpeedButton* button = form_->SpeedButton3;
  showAt(button, "sbutton3", 100, 100, 80, 40);
  Form6->N16->setChecked(true);
  press(button, QPoint(5, 5));
  release(button, QPoint(5, 5));
  ASSERT_EQ(FocusOutline::shown(form_), QRect(100, 100, 80, 40));

  button->setHeight(60);  // "一般设置" 确定: the new height, then the place
  button->setLeft(120);
  EXPECT_EQ(FocusOutline::shown(form_), QRect(120, 100, 80, 60));

  // Once the outline is gone (the next press), the button's changes bring none back.
  FocusOutline::hide(form_);
  button->setHeight(30);
  EXPECT_TRUE(FocusOutline::shown(form_).isNull());
}

TEST_F(ControlDragTest, FrameDragWithTheFrameDialogsSwitch) {
  start();
  Shape* frame = form_->Shape4;  // shape3
  showAt(frame, "shape3", 200, 100, 65, 65);
  Form9->CheckBox1->setChecked(true);
  drag(frame, QPoint(10, 10), QPoint(40, -10));
  EXPECT_EQ(frame->pos(), QPoint(230, 80));
  EXPECT_EQ(key("shape3", "left"), "230");
  EXPECT_EQ(key("shape3", "top"), "80");
  EXPECT_TRUE(undo()->isEnabled());
  EXPECT_EQ(bakKey("shape3", "left"), "200");
}

}  // namespace control_drag_test
