// The mouse handlers of the main window's titles, tool pictures and tool
// buttons, through mouse events on the real controls: drag, selection and
// marks, position save with its undo backup, outline, hover looks, the
// play-time window drags and the right click that opens the menu after the
// release steps.
#include <QTest>

#include "editing/control_sections.h"
#include "editing/focus_outline.h"
#include "platform/colours.h"
#include "editing/inplace_fixture.h"
#include "support/real_input.h"

namespace inplace_mouse_test {

using InPlaceMouseTest = InPlaceTest;

TEST_F(InPlaceMouseTest, ToolTitleDragStoresTheNewPlaceAfterOneBackup) {
  startDesign({{"egisforlabel", "top", "50"}, {"egisforlabel", "left", "60"}});
  Label* title = form_->Label40;
  title->setBounds(60, 50, 70, 20);
  title->show();
  form_->N29->setChecked(true);
  Form6->N16->setChecked(true);
  const QByteArray before = project();

  press(title, {5, 5});
  moveTo(title, {20, 1}, Qt::LeftButton);
  release(title, {20, 1});

  EXPECT_EQ(title->pos(), QPoint(75, 46));
  EXPECT_EQ(CurrentControlSection, "egisforlabel");
  EXPECT_EQ(key("egisforlabel", "top"), "46");
  EXPECT_EQ(key("egisforlabel", "left"), "75");
  EXPECT_EQ(backup(), before);
  EXPECT_EQ(FocusOutline::shown(form_), title->geometry());
  // The outline is drawn on the window in the designer's colour.
  const QImage shot = form_->grab().toImage();
  EXPECT_EQ(shot.pixelColor(title->geometry().topLeft() + QPoint(title->width() / 2, 0)),
            Colours::toQColor(Form6->Memo1->color()));

  // A press takes the outline away; a release where nothing moved takes no
  // backup but stores the place again.
  album_.writeFile("\\bak.dat", "earlier");
  press(title, {3, 3});
  EXPECT_TRUE(FocusOutline::shown(form_).isNull());
  release(title, {3, 3});
  EXPECT_EQ(backup(), QByteArray("earlier"));
  EXPECT_EQ(key("egisforlabel", "left"), "75");
}

TEST_F(InPlaceMouseTest, DesignerOrPaletteHiddenLimitTheSteps) {
  startDesign();
  Label* title = form_->Label40;
  title->setBounds(60, 50, 70, 20);
  form_->N29->setChecked(true);
  Form6->N16->setChecked(true);

  // Palette shown, designer hidden: no drag, no selection, the place stored.
  Form6->hide();
  CurrentControlSection = "shell";
  press(title, {5, 5});
  moveTo(title, {20, 1}, Qt::LeftButton);
  release(title, {20, 1});
  EXPECT_EQ(title->pos(), QPoint(60, 50));
  EXPECT_EQ(CurrentControlSection, "shell");
  EXPECT_EQ(key("egisforlabel", "left"), "60");

  // Palette hidden: dragged and selected, nothing written, outlined.
  Form6->show();
  Form7->hide();
  const QByteArray before = project();
  press(title, {5, 5});
  moveTo(title, {20, 1}, Qt::LeftButton);
  release(title, {20, 1});
  EXPECT_EQ(title->pos(), QPoint(75, 46));
  EXPECT_EQ(project(), before);
  EXPECT_EQ(FocusOutline::shown(form_), title->geometry());
}

TEST_F(InPlaceMouseTest, OnlySubTitlePressesMoveTheItemCursor) {
  for (const bool design : {true, false}) {
    SCOPED_TRACE(design);
    TearDown();
    SetUp();
    design ? startDesign() : startPlay();
    form_->Edit2->setText("4");
    for (Label* title : {form_->Label6, form_->Label44}) {
      press(title, {2, 2});
      EXPECT_EQ(form_->Edit2->text(), "4");
    }
    press(form_->Label16, {7, 8});
    EXPECT_EQ(form_->Edit2->text(), "6");
    EXPECT_EQ(QPoint(DragStartX, DragStartY), QPoint(7, 8));
  }
}

TEST_F(InPlaceMouseTest, TitlesTakeTheirHoverFontOnceUntilTheRestorerRuns) {
  startPlay({{"label6", "font.size", "12"},
             {"label6", "font.name", "Courier"},
             {"label6", "font.style.fsbold", "1"},
             {"label7", "font.charset2", "390"},
             {"label7", "font.style.fsbold2", "1"},
             {"pageforlabel", "font.size2", "30"}});
  Label* label16 = form_->Label16;
  Label* label17 = form_->Label17;
  const VclFont pageFont = form_->Label45->fontProps();
  form_->Button2Click();
  ASSERT_EQ(label16->fontProps().size(), 12);

  moveTo(label16, {2, 2});
  VclFont f = label16->fontProps();
  EXPECT_EQ(f.charset(), 0);
  EXPECT_EQ(f.color(), 0);
  EXPECT_EQ(f.size(), 8);
  EXPECT_EQ(f.name(), "Courier");
  EXPECT_EQ(f.styles(), 0);

  moveTo(label17, {2, 2});
  EXPECT_EQ(label17->fontProps().charset(), 134);
  EXPECT_TRUE(label17->fontProps().styles() & VclFont::Bold);
  EXPECT_EQ(label16->fontProps().size(), 8);  // still in its hover font

  moveTo(form_->Label45, {2, 2});
  EXPECT_EQ(form_->Label45->fontProps().size(), pageFont.size());
  form_->Button2Click();
  EXPECT_EQ(label16->fontProps().size(), 12);
}

// Marks as a move sets them, one case per control.
TEST_F(InPlaceMouseTest, MovesSetTheMarksOfTheFamilysMenu) {
  startDesign({{"soft", "picture", ""}, {"sysforpic", "sound2", "\\data\\s.wav"}});
  struct Case {
    Control* control;
    QAction* item;
    bool before;
    bool after;
  };
  form_->Label33->setCursorNumber(-22);
  form_->Image54->setCenter(true);
  form_->Image54->setTransparent(false);
  const Case cases[] = {
      {form_->Label33, form_->N37, true, true},         // cursor -22: "手形鼠标" as it was
      {form_->Label33, form_->N37, false, false},
      {form_->SpeedButton42, form_->N18, false, true},  // `picture` present but empty: "加入图片"
      {form_->Image57, form_->N9, false, true},         // no `picture`: "加入图像"
      {form_->Image57, form_->N26, false, true},        // `sound2`: "经过音效"
      {form_->Image54, form_->N11, false, true},        // Center on: "透明"
      {form_->Image58, form_->N56, true, true},         // "图像转换" as the previous picture left it
      {form_->Image58, form_->N56, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->objectName().toStdString() + " " + c.item->objectName().toStdString());
    c.item->setChecked(c.before);
    moveTo(c.control, {1, 1});
    EXPECT_EQ(c.item->isChecked(), c.after);
    EXPECT_EQ(CurrentControlSection, ControlSections::byComponent(c.control->objectName())->section);
  }
}

TEST_F(InPlaceMouseTest, HoverPictureShowsItsPictureAndPlaysItsSoundOncePerRestore) {
  album_.writePicture("\\data\\pic\\m2.bmp", QSize(31, 17), Qt::red);
  album_.writeWav("\\data\\m.wav");
  startPlay({{"minimizeforpic", "picture2", "\\data\\pic\\m2.bmp"}, {"minimizeforpic", "sound2", "\\data\\m.wav"}});
  Image* picture = form_->Image39;
  form_->Button2Click();
  moveTo(picture, {1, 1});
  EXPECT_EQ(picture->pictureSize(), QSize(31, 17));
  EXPECT_EQ(played().size(), 1);
  moveTo(picture, {2, 2});
  EXPECT_EQ(played().size(), 1);
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(InPlaceMouseTest, DamagedHoverPictureIsReportedOnceAndTheSoundStillPlays) {
  album_.writeFile("\\data\\pic\\bad2.bmp", "BM not a picture");
  album_.writeWav("\\data\\c.wav");
  startPlay({{"closeforpic", "picture2", "\\data\\pic\\bad2.bmp"}, {"closeforpic", "sound2", "\\data\\c.wav"}});
  for (int round = 0; round < 3; ++round) {
    form_->Button2Click();
    moveTo(form_->Image40, {1, 1});
  }
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_EQ(played().size(), 3);
}

TEST_F(InPlaceMouseTest, PageNumberTitleDragsOnlyTheWindowsItsKeysAllow) {
  startPlay({{"rimform", "go", "1"}});
  const QPoint main = form_->pos(), about = Form14->pos(), settings = Form15->pos();
  const QPoint rim = Form29->pos();
  press(form_->Label45, {5, 5});
  moveTo(form_->Label45, {25, 15}, Qt::LeftButton);
  moveTo(form_->Label45, {30, 10}, Qt::LeftButton);
  release(form_->Label45, {30, 10});
  EXPECT_EQ(Form29->pos(), rim + QPoint(25, 5));
  EXPECT_EQ(form_->pos(), main);
  EXPECT_EQ(Form14->pos(), about);
  EXPECT_EQ(Form15->pos(), settings);
}

TEST_F(InPlaceMouseTest, WindowPicturesDragTheSettingsWindowInDesignModeButNotTheChangingPicture) {
  startDesign({{"form3", "cango", "1"}, {"form15", "wecango", "1"}});
  const QPoint main = form_->pos(), settings = Form15->pos();
  const QPoint shared = form_->Image54->pos();
  press(form_->Image54, {5, 5});
  moveTo(form_->Image54, {9, 12}, Qt::LeftButton);
  moveTo(form_->Image54, {14, 10}, Qt::LeftButton);
  release(form_->Image54, {14, 10});
  EXPECT_EQ(Form15->pos(), settings + QPoint(9, 5));
  EXPECT_EQ(form_->pos(), main);
  EXPECT_EQ(form_->Image54->pos(), shared);  // "移动" unticked
  EXPECT_EQ(CurrentControlSection, "allpic");

  press(form_->Image58, {5, 5});
  moveTo(form_->Image58, {20, 20}, Qt::LeftButton);
  release(form_->Image58, {20, 20});
  EXPECT_EQ(Form15->pos(), settings + QPoint(9, 5));
  EXPECT_EQ(form_->pos(), main);
}

// A right click on a tool button through the window system: the menu opens
// at the release, after the release steps, and not at the press.
TEST_F(InPlaceMouseTest, RightClickOpensTheMenuAfterTheReleaseSteps) {
  startDesign({{"soft", "top", "40"}, {"soft", "left", "30"}});
  SpeedButton* button = form_->SpeedButton42;
  button->setBounds(30, 40, 60, 24);
  button->show();
  form_->N4->setChecked(true);
  Form6->N16->setChecked(true);
  bool storedBeforeOpening = false;
  QObject::connect(form_->PopupMenu1, &QMenu::aboutToShow, [&] {
    storedBeforeOpening = !FocusOutline::shown(form_).isNull();
  });
  RealInput::move(button, {4, 4});
  EXPECT_EQ(CurrentControlSection, "soft");
  RealInput::press(button, Qt::RightButton, {4, 4});
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  RealInput::release(button, Qt::RightButton, {4, 4});
  QMenu* menu = RealInput::takeOpenMenu();
  EXPECT_EQ(menu, form_->PopupMenu1);
  EXPECT_TRUE(storedBeforeOpening);
  EXPECT_EQ(key("soft", "top"), "40");
  EXPECT_EQ(key("soft", "left"), "30");
  EXPECT_FALSE(QFile::exists(album_.path("\\bak.dat")));
  EXPECT_FALSE(form_->N43->isVisible());  // prepared for "soft"
}

TEST_F(InPlaceMouseTest, NoMenuInPlayMode) {
  startPlay();
  for (Control* control : {static_cast<Control*>(form_->SpeedButton42), static_cast<Control*>(form_->Label40),
                           static_cast<Control*>(form_->Image57)}) {
    control->show();
    control->resize(40, 20);
    RealInput::press(control, Qt::RightButton, {4, 4});
    RealInput::release(control, Qt::RightButton, {4, 4});
    EXPECT_EQ(RealInput::takeOpenMenu(), nullptr);
  }
}

// A title right-clicked through the window system opens the titles' menu,
// prepared for it.
TEST_F(InPlaceMouseTest, RightClickOnATitleOpensTheTitlesMenu) {
  startDesign();
  Label* title = form_->Label40;
  title->setBounds(300, 225, 60, 16);
  title->show();
  title->raise();
  RealInput::move(title, {4, 4});
  EXPECT_EQ(CurrentControlSection, "egisforlabel");
  RealInput::press(title, Qt::RightButton, {4, 4});
  RealInput::release(title, Qt::RightButton, {4, 4});
  EXPECT_EQ(RealInput::takeOpenMenu(), form_->PopupMenu4);
  EXPECT_FALSE(form_->N31->isVisible());
  EXPECT_TRUE(form_->N34->isVisible());
}

// The window-adjust title plays its click sound at any press; the others
// play none at the press.
TEST_F(InPlaceMouseTest, WindowAdjustTitlePressPlaysItsSoundForAnyButton) {
  album_.writeWav("\\data\\f.wav");
  startDesign({{"formlabel", "sound", "\\data\\f.wav"}, {"seelabel", "sound", "\\data\\f.wav"}});
  press(form_->Label48, {2, 2}, Qt::RightButton);
  release(form_->Label48, {2, 2}, Qt::RightButton);
  RealInput::takeOpenMenu();
  EXPECT_EQ(played().size(), 1);
  press(form_->Label49, {2, 2}, Qt::RightButton);
  EXPECT_EQ(played().size(), 1);
}

}  // namespace inplace_mouse_test
