// The hover-look restorer, the hover of the main and sub pictures and the
// decoration pictures and frames.
#include <QCheckBox>

#include "player/hover_restorer.h"
#include "tool_controls_fixture.h"

namespace hover_looks_test {

class HoverLooksTest : public ToolControlsTest {};

TEST_F(HoverLooksTest, RestorerGivesTitlesTheirStoredFontOnce) {
  start({{"slabel6", "font.size", "15"}, {"slabel6", "font.style.fsitalic", "1"},
         {"label1", "font.name", ""}});
  VclFont hover = form_->Label6->fontProps();
  hover.setStyles(VclFont::Bold | VclFont::Underline);
  hover.setSize(30);
  form_->Label6->setFontProps(hover);
  ASSERT_EQ(HoverFlags[72], 0);

  form_->Button2Click();
  const VclFont normal = form_->Label6->fontProps();
  EXPECT_EQ(normal.size(), 15);
  EXPECT_EQ(normal.styles(), VclFont::Italic);  // bold and underline removed
  EXPECT_EQ(normal.charset(), 0);
  EXPECT_EQ(normal.color(), 0);
  EXPECT_EQ(normal.name(), hover.name());       // an empty name keeps the name
  EXPECT_EQ(form_->Label11->fontProps().size(), 8);  // no keys: size 8
  EXPECT_EQ(HoverFlags[72], 1);
  for (int i = 30; i <= 96; ++i) EXPECT_EQ(HoverFlags[size_t(i)], 1) << i;
  for (int i = 10; i <= 29; ++i) EXPECT_EQ(HoverFlags[size_t(i)], 0) << i;  // not in ErrMode

  // Every entry armed: a second pass touches no control.
  IniFile(album_.path("\\sys.dat")).WriteInteger("slabel6", "font.size", 20);
  form_->Button2Click();
  EXPECT_EQ(form_->Label6->fontProps().size(), 15);
}

// The hover checks run from the main window's making; its first activation
// opens the project file. A pass before that (the pointer outside the hidden
// window during the start, as on a desktop) leaves the titles with the fonts
// the loader gave them and unarmed, so the first pass after it restores them.
TEST_F(HoverLooksTest, NoPassBeforeTheProjectFileIsOpen) {
  start({{"slabel1", "font.color", "16777215"}, {"slabel1", "font.size", "11"}});
  VclFont loaded = form_->Label1->fontProps();  // as the loader applied [slabel1]
  loaded.setColor(16777215);
  loaded.setSize(11);
  form_->Label1->setFontProps(loaded);
  ProjectIni.reset();

  form_->Button2Click();
  EXPECT_EQ(form_->Label1->fontProps().color(), 16777215) << "not the empty file's black";
  EXPECT_EQ(form_->Label1->fontProps().size(), 11) << "not the empty file's size 8";
  for (int i = 0; i < kHoverFlagCount; ++i) EXPECT_EQ(HoverFlags[size_t(i)], 0) << i;

  OpenProjectIni(album_.path("\\sys.dat"));
  form_->Button2Click();
  EXPECT_EQ(form_->Label1->fontProps().color(), 16777215);
  EXPECT_EQ(form_->Label1->fontProps().size(), 11);
  EXPECT_EQ(HoverFlags[47], 1);
}

TEST_F(HoverLooksTest, SubPicturesComeBackOnlyInErrMode) {
  album_.writePicture("\\data\\pic\\p4.bmp", QSize(21, 21), Qt::blue);
  for (const char* keep : {"ERR", "err"}) {
    SCOPED_TRACE(keep);
    start({{"sys", "keep", keep}, {"picture4", "picture", "\\data\\pic\\p4.bmp"},
           {"picture4", "picture2", "\\data\\pic\\h4.bmp"}});
    HoverFlags.fill(0);
    form_->Button2Click();
    const bool err = QString(keep) == "err";
    EXPECT_EQ(form_->Image21->pictureSize() == QSize(21, 21), err);
    EXPECT_EQ(HoverFlags[13], err ? 1 : 0);
    windows_.clear();
  }
}

// The pass meets a normal picture it cannot load: that picture stays as it is
// but is armed, and the rest of the pass still runs.
TEST_F(HoverLooksTest, RestorerSkipsAPictureItCannotLoad) {
  album_.writePicture("\\data\\pic\\n3.bmp", QSize(13, 13), Qt::green);
  album_.writePicture("\\data\\pic\\h.bmp", QSize(40, 40), Qt::red);
  album_.writeFile("\\data\\pic\\bad.jpg", "not a picture");
  start({{"spicture2", "picture", "\\data\\pic\\gone.bmp"}, {"spicture2", "picture2", "\\data\\pic\\h.bmp"},
         {"spicture4", "picture", "\\data\\pic\\bad.jpg"}, {"spicture4", "picture2", "\\data\\pic\\h.bmp"},
         {"spicture5", "picture", ""}, {"spicture5", "picture2", "\\data\\pic\\h.bmp"},
         {"spicture6", "picture", "\\data\\pic\\n3.bmp"}, {"spicture6", "picture2", "\\data\\pic\\h.bmp"}});
  for (Image* shown : {form_->Image9, form_->Image11, form_->Image12, form_->Image13})
    shown->loadFromFile(album_.path("\\data\\pic\\h.bmp"));
  form_->Button2Click();
  EXPECT_EQ(form_->Image9->pictureSize(), QSize(40, 40));   // missing file
  EXPECT_EQ(form_->Image11->pictureSize(), QSize(40, 40));  // damaged file
  EXPECT_EQ(form_->Image12->pictureSize(), QSize(40, 40));  // empty key
  EXPECT_EQ(form_->Image13->pictureSize(), QSize(13, 13));  // restored after them
  for (int i : {1, 3, 4, 5}) EXPECT_EQ(HoverFlags[size_t(i)], 1) << i;
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

class PictureHoverTest : public ToolControlsTest {
 protected:
  void SetUp() override {
    ToolControlsTest::SetUp();
    album_.writePicture("\\data\\pic\\n7.jpg", QSize(20, 20), Qt::blue);
    album_.writePicture("\\data\\pic\\h7.jpg", QSize(30, 30), Qt::red);
    album_.writeWav("\\data\\h7.wav");
    album_.writeWav("\\data\\h8.wav");
  }
  IniRows rows() const {
    return {{"sys", "keep", "true"},
            {"spicture7", "picture", "\\data\\pic\\n7.jpg"}, {"spicture7", "picture2", "\\data\\pic\\h7.jpg"},
            {"spicture7", "sound2", "\\data\\h7.wav"}, {"spicture8", "sound2", "\\data\\h8.wav"},
            {"wav", "caption", ""}};
  }
  void showMain() {
    form_->show();
    for (Image* i : {form_->Image14, form_->Image15}) {
      i->show();
      i->setBounds(i == form_->Image14 ? 10 : 100, 10, 58, 58);
    }
    form_->Image14->loadFromFile(album_.path("\\data\\pic\\n7.jpg"));
  }
};

TEST_F(PictureHoverTest, MainPictureHoverAndItsSoundOncePerVisit) {
  start(rows());
  showMain();
  // Right after the start nothing is armed.
  moveTo(form_->Image14, {5, 5});
  EXPECT_EQ(form_->Image14->pictureSize(), QSize(20, 20));
  EXPECT_TRUE(played().isEmpty());

  form_->Button2Click();
  HoverSoundArmed = 1;
  moveTo(form_->Image14, {6, 6});
  EXPECT_EQ(form_->Image14->pictureSize(), QSize(30, 30));
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\h7.wav")});
  EXPECT_EQ(HoverFlags[6], 0);
  EXPECT_EQ(HoverSoundArmed, 0);
  moveTo(form_->Image14, {7, 7});
  EXPECT_EQ(played().size(), 1);

  // Straight onto main picture 8: no second sound; its own hover look (no
  // picture2 of its own differs from its stock one) runs the restorer, which
  // gives picture 7 its picture back.
  moveTo(form_->Image15, {5, 5});
  EXPECT_EQ(played().size(), 1);
  EXPECT_EQ(HoverFlags[7], 0);
  EXPECT_EQ(HoverFlags[6], 1);
  EXPECT_EQ(form_->Image14->pictureSize(), QSize(20, 20));
}

TEST_F(PictureHoverTest, StockHoverPictureNeverHovers) {
  start({{"sys", "keep", "true"}, {"spicture7", "picture", "\\data\\pic\\n7.jpg"},
         {"spicture7", "picture2", "\\DATA\\pic\\s7.jpg"}});
  showMain();
  form_->Button2Click();
  moveTo(form_->Image14, {5, 5});
  EXPECT_EQ(HoverFlags[6], 1);
  EXPECT_EQ(form_->Image14->pictureSize(), QSize(20, 20));
}

TEST_F(PictureHoverTest, DamagedHoverPictureIsReportedOnceAndCountsAsMissing) {
  album_.writeFile("\\data\\pic\\bad.jpg", "no jpeg here");
  start({{"sys", "keep", "true"}, {"spicture7", "picture", "\\data\\pic\\n7.jpg"},
         {"spicture7", "picture2", "\\data\\pic\\bad.jpg"}, {"spicture7", "sound2", "\\data\\h7.wav"}});
  showMain();
  for (int visit = 0; visit < 3; ++visit) {
    form_->Button2Click();
    HoverSoundArmed = 1;
    moveTo(form_->Image14, {5, 5});
    EXPECT_EQ(HoverFlags[6], 0);
  }
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_EQ(played().size(), 3);
  EXPECT_EQ(form_->Image14->pictureSize(), QSize(20, 20));
}

TEST_F(PictureHoverTest, SubPictureHoversOnlyWithTheSwitch) {
  album_.writePicture("\\data\\pic\\h4.bmp", QSize(33, 33), Qt::red);
  for (const char* line : {"0", "1"}) {
    SCOPED_TRACE(line);
    start({{"two", "line", line}, {"picture4", "picture2", "\\data\\pic\\h4.bmp"}});
    HoverFlags[13] = 1;  // armed by an ErrMode pass
    form_->PictureMouseMove(21, Qt::NoButton, 5, 5);
    const bool on = QString(line) == "1";
    EXPECT_EQ(form_->Image21->pictureSize() == QSize(33, 33), on);
    EXPECT_EQ(HoverFlags[13], on ? 0 : 1);
    windows_.clear();
  }
}

TEST_F(PictureHoverTest, DesignerShownSelectsDragsAndSetsTheMarks) {
  start({{"spicture7", "picture", "\\DATA\\pic\\s7.jpg"}, {"spicture7", "sound", "\\data\\h7.wav"}});
  designMode();
  showMain();
  form_->Image14->setCursorNumber(-22);
  form_->N25->setChecked(true);
  form_->N9->setChecked(true);
  form_->N7->setChecked(true);
  press(form_->Image14, {5, 5});
  moveTo(form_->Image14, {25, 15}, Qt::LeftButton);
  EXPECT_EQ(form_->Image14->pos(), QPoint(30, 20));
  EXPECT_EQ(CurrentControlSection, "spicture7");
  EXPECT_TRUE(form_->N27->isChecked());   // a click sound
  EXPECT_FALSE(form_->N26->isChecked());  // no hover sound
  EXPECT_TRUE(form_->N25->isChecked());   // size-all cursor: left as it was
  EXPECT_FALSE(form_->N9->isChecked());   // the stock picture
  EXPECT_TRUE(form_->N56->isChecked());   // no picture2: differs from the stock one
}

class DecorationTest : public ToolControlsTest {};

TEST_F(DecorationTest, DesignMoveOverDecorationPictureSelectsIt) {
  start({});
  designMode();
  form_->show();
  Image* pic3 = form_->Image5;
  pic3->show();
  pic3->setBounds(40, 40, 48, 48);
  form_->N9->setChecked(false);
  press(pic3, {10, 10});
  moveTo(pic3, {30, 20}, Qt::LeftButton);
  EXPECT_EQ(CurrentControlSection, "pic3");
  EXPECT_TRUE(form_->N9->isChecked());  // no picture key: "false" differs from the stock picture
  EXPECT_EQ(pic3->pos(), QPoint(40, 40));  // "移动" unticked
  EXPECT_EQ(HoverSoundArmed, 1);

  form_->N7->setChecked(true);
  moveTo(pic3, {30, 20}, Qt::LeftButton);
  EXPECT_EQ(pic3->pos(), QPoint(60, 50));
}

TEST_F(DecorationTest, PlayModeFrameDragMovesTheWindowsWhoseSwitchesAreOn) {
  start({{"sys", "keep", "true"}, {"form3", "cango", "0"}, {"form14", "wecango", "1"}});
  form_->show();
  form_->SetLeft(100);
  form_->SetTop(100);
  Form14->SetLeft(300);
  Form14->SetTop(300);
  Shape* frame4 = form_->Shape5;
  frame4->show();
  frame4->setBounds(20, 20, 65, 65);
  press(frame4, {10, 10});
  moveTo(frame4, {22, 5}, Qt::LeftButton);
  EXPECT_EQ(QPoint(Form14->Left(), Form14->Top()), QPoint(312, 295));
  EXPECT_EQ(QPoint(form_->Left(), form_->Top()), QPoint(100, 100));
  // The next step follows the pointer's own movement, not the distance from the press again.
  moveTo(frame4, {24, 5}, Qt::LeftButton);
  EXPECT_EQ(QPoint(Form14->Left(), Form14->Top()), QPoint(314, 295));
  release(frame4, {24, 5});
  EXPECT_EQ(CurrentControlSection, "shape4");

  // The right button drags nothing.
  press(frame4, {10, 10}, Qt::RightButton);
  moveTo(frame4, {40, 40}, Qt::RightButton);
  EXPECT_EQ(QPoint(Form14->Left(), Form14->Top()), QPoint(314, 295));
}

TEST_F(DecorationTest, SettingsWindowFollowsInDesignModeToo) {
  start({{"sys", "keep", "false"}, {"form15", "wecango", "1"}, {"form14", "wecango", "1"}});
  form_->show();
  Form15->SetLeft(200);
  Form14->SetLeft(200);
  Shape* frame1 = form_->Shape2;
  frame1->show();
  frame1->setBounds(20, 20, 65, 65);
  press(frame1, {10, 10});
  moveTo(frame1, {30, 10}, Qt::LeftButton);
  EXPECT_EQ(Form15->Left(), 220);
  EXPECT_EQ(Form14->Left(), 200);  // the about window follows only at play time
  EXPECT_EQ(frame1->pos(), QPoint(20, 20));  // the frame dialog's "移动" is off
  Form9->CheckBox1->setChecked(true);
  moveTo(frame1, {30, 10}, Qt::LeftButton);
  EXPECT_EQ(frame1->pos(), QPoint(40, 20));
}

TEST_F(DecorationTest, RightClickOnTheCurrentFrameOpensTheFrameDialog) {
  start({});
  form_->ConnectEditing();  // the frame's release steps open the dialog
  designMode();
  form_->show();
  Shape* frame2 = form_->Shape3;
  frame2->show();
  frame2->setBounds(30, 40, 65, 70);
  Form9->Edit1->setEnabled(false);
  Form9->CheckBox1->setEnabled(false);

  // Not the current section: the fields are enabled, nothing opens.
  CurrentControlSection = "pic1";
  press(frame2, {5, 5}, Qt::RightButton);
  release(frame2, {5, 5}, Qt::RightButton);
  EXPECT_TRUE(Form9->Edit1->isEnabled());
  EXPECT_TRUE(Form9->CheckBox1->isEnabled());
  EXPECT_FALSE(Form9->isVisible());

  moveTo(frame2, {5, 5});
  press(frame2, {5, 5}, Qt::RightButton);
  release(frame2, {5, 5}, Qt::RightButton);
  EXPECT_TRUE(Form9->isVisible());
  EXPECT_EQ(Form9->Caption(), "Shape2");
  EXPECT_EQ(Form9->Edit1->text(), "70");
  EXPECT_EQ(Form9->Edit4->text(), "30");
  EXPECT_FALSE(form_->isEnabled());
  EXPECT_FALSE(Form6->isVisible());
  EXPECT_FALSE(Form7->isVisible());
}

TEST_F(DecorationTest, FrameDialogOpensOnlyInDesignMode) {
  start({{"sys", "keep", "err"}});
  CurrentControlSection = "shape2";
  form_->ShapeContextPopup(3);
  EXPECT_FALSE(Form9->isVisible());
}

}  // namespace hover_looks_test
