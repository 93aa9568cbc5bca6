#include "playback_fixture.h"
#include "support/real_input.h"

namespace item_stepper_test {

// Item steps through the sub pictures of main picture 1. Item i of page p has
// the picture "\data\p.bmp" when i <= itemsOn(p) and the link
// "\data\l<p>_<i>.doc" (no such file: activating it only records its path).
class ItemStepperTest : public PlaybackTest {
 protected:
  void startAlbum(int pages, int lastPageItems, IniRows extra = {}, const char* keep = "true") {
    album_.writePicture("\\data\\p.bmp", QSize(4, 4), Qt::blue);
    IniRows links{{"picture", "line", QString::number(pages)}};
    for (int p = 1; p <= pages; ++p)
      for (int i = 1; i <= (p == pages ? lastPageItems : LinkFile::kItems); ++i) {
        const QString section = QStringLiteral("picture%1").arg(i);
        links.push_back({section, "pic" + QString::number(p), "\\data\\p.bmp"});
        links.push_back({section, "line" + QString::number(p), QStringLiteral("\\data\\l%1_%2.doc").arg(p).arg(i)});
      }
    album_.writeIni("\\data\\spicture1.ini", links);
    album_.writeWav("\\data\\step.wav");
    album_.writeWav("\\data\\back.wav");
    album_.writeWav("\\data\\pb2.wav");
    album_.writeWav("\\data\\pp2.wav");
    IniRows rows{{"sys", "keep", keep},
                 {"wav", "caption", "开"},
                 {"next2forpic", "sound", "\\data\\step.wav"},
                 {"next1forpic", "sound", "\\data\\back.wav"},
                 {"pagebutton2", "sound", "\\data\\pb2.wav"},
                 {"pagepic2", "sound", "\\data\\pp2.wav"}};
    rows.insert(rows.end(), extra.begin(), extra.end());
    for (int i = 1; i <= LinkFile::kItems; ++i)  // first match wins: extra rows come first
      rows.push_back({QStringLiteral("picture%1").arg(i), "visible", "true"});
    start(rows);
    Form15->SpeedButton38->setCaption("开");
    form_->Image8Click();
    pressed();
    fakes_.media->log.clear();
  }

  // Page and item of the sub item activated last ("" when none).
  QString activated() const {
    const QString text = form_->Edit6->text();
    const int at = text.lastIndexOf("\\l") >= 0 ? text.lastIndexOf("\\l") : text.lastIndexOf("/l");
    return at < 0 ? QString() : text.mid(at + 2).chopped(4);
  }
  QString cursor() const { return form_->Edit2->text(); }
  int page() const { return playState().family(LinkKind::Picture).page; }
  QString sound(const char* name) const { return album_.path(QStringLiteral("\\data\\%1.wav").arg(name)); }
};

TEST_F(ItemStepperTest, ForwardActivatesTheNextItemAndCrossesIntoTheNextPage) {
  startAlbum(3, 20);
  form_->Image52Click();
  EXPECT_EQ(activated(), "1_1");
  EXPECT_EQ(cursor(), "1");
  form_->SpeedButton44Click();
  EXPECT_EQ(activated(), "1_2");
  EXPECT_EQ(cursor(), "2");

  // From item 20: page 2 and its item 1 in one step, with both sounds.
  form_->Edit2->setText("20");
  fakes_.media->log.clear();
  form_->Image52Click();
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(form_->Label45->caption(), "第2页");
  EXPECT_EQ(activated(), "2_1");
  EXPECT_EQ(cursor(), "1");
  EXPECT_EQ(played().first(), sound("step"));
}

TEST_F(ItemStepperTest, ForwardStopsWhereNoPageIsLeft) {
  startAlbum(3, 5);
  // Item 1 hidden right after the main click: the page turns, nothing is clicked.
  form_->Image18->hide();
  form_->Label44Click();
  EXPECT_EQ(page(), 2);
  EXPECT_EQ(activated(), "");
  EXPECT_EQ(cursor(), "0");

  // The last placed item of the last page: no click, no page change.
  form_->Image18->show();
  form_->Image44Click();
  form_->Edit2->setText("5");
  form_->Image52Click();
  EXPECT_EQ(page(), 3);
  EXPECT_EQ(activated(), "");
  EXPECT_EQ(cursor(), "5");
}

TEST_F(ItemStepperTest, ForwardNeverTurnsAFamilyTheReferenceExcludes) {
  startAlbum(3, 20, {{"form10", "page", "1"}});
  form_->Edit2->setText("20");
  form_->Image52Click();
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(activated(), "");
  EXPECT_EQ(cursor(), "20");
}

TEST_F(ItemStepperTest, BackwardFromItemOneShowsThePreviousPageAndItsLastPlacedItem) {
  startAlbum(3, 20);
  form_->Image42Click();
  form_->Edit2->setText("1");
  fakes_.media->log.clear();
  form_->Image51Click();
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(form_->Label45->caption(), "第1页");
  EXPECT_EQ(activated(), "1_20");
  EXPECT_EQ(cursor(), "20");
  // Its own sound, then the button form of previous page, whatever the family.
  EXPECT_EQ(played(), (QStringList{sound("back"), sound("pb2")}));

  form_->Label43Click();
  EXPECT_EQ(activated(), "1_19");
  EXPECT_EQ(cursor(), "19");
}

TEST_F(ItemStepperTest, BackwardWrapsToTheHighestItemTheProjectPlaces) {
  startAlbum(1, 20, {{"picture17", "visible", "false"}, {"picture18", "visible", "false"},
                     {"picture19", "visible", "false"}, {"picture20", "visible", "false"}});
  form_->Edit2->setText("1");
  form_->SpeedButton43Click();
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(activated(), "1_16");
  EXPECT_EQ(cursor(), "16");
}

TEST_F(ItemStepperTest, BackwardWithoutAnItemBeforeTheCursor) {
  startAlbum(3, 20);
  // Right after a main click: only the sound.
  form_->Image51Click();
  EXPECT_EQ(activated(), "");
  EXPECT_EQ(cursor(), "0");
  EXPECT_EQ(played(), QStringList{sound("back")});

  // Item c - 1 hidden: the family's previous page runs and the cursor stays.
  form_->Image42Click();
  form_->Image21->hide();
  form_->Edit2->setText("5");
  fakes_.media->log.clear();
  form_->Image51Click();
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(activated(), "");
  EXPECT_EQ(cursor(), "5");
  EXPECT_EQ(played(), (QStringList{sound("back"), sound("pp2")}));
}

TEST_F(ItemStepperTest, AnEmptyCursorIsNoItemAndRaisesNoError) {
  startAlbum(3, 20);
  // Before any main click or press: no family, the cursor empty.
  for (int n : {1, 7, 8}) form_->edit(n)->setText(QString());
  form_->Edit2->setText(QString());
  form_->Image51Click();
  form_->SpeedButton43Click();
  form_->Image52Click();
  EXPECT_EQ(activated(), "");
  EXPECT_EQ(page(), 1);
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
  EXPECT_EQ(played().first(), sound("back"));

  // An empty cursor reads as 0, a text that is no number as no item at all.
  form_->Edit7->setText("pic");
  form_->Image52Click();
  EXPECT_EQ(activated(), "1_1");
  form_->Edit2->setText("x");
  form_->Edit6->setText(QString());
  form_->Image52Click();
  form_->Image51Click();
  EXPECT_EQ(activated(), "");
  EXPECT_EQ(cursor(), "x");
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(ItemStepperTest, InDesignModeAStepOnlyPlaysItsSound) {
  startAlbum(3, 20, {}, "false");
  form_->Image52Click();
  form_->Edit2->setText("1");
  form_->Image51Click();
  EXPECT_EQ(activated(), "");
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(played(), (QStringList{sound("step"), sound("back")}));
}

// Through real presses and clicks on the shown window: a press on a sub item
// moves the item cursor before its click, so the steps go on from the item the
// user pressed, not from the one activated last.
TEST_F(ItemStepperTest, StepsGoOnFromTheItemTheUserPressed) {
  IniRows hidden;  // the project places items 1..6 only
  for (int i = 7; i <= LinkFile::kItems; ++i) hidden.push_back({QStringLiteral("picture%1").arg(i), "visible", "false"});
  startAlbum(2, 6, hidden);
  form_->resize(480, 320);
  const struct {
    Control* control;
    QRect place;
  } placed[] = {{form_->Image18, {10, 10, 40, 40}},        {form_->Image20, {110, 10, 40, 40}},
                {form_->SpeedButton43, {10, 200, 60, 24}}, {form_->SpeedButton44, {100, 200, 60, 24}}};
  for (const auto& p : placed) {
    p.control->setBounds(p.place.x(), p.place.y(), p.place.width(), p.place.height());
    p.control->raise();
    p.control->show();
  }
  RealInput::windowOf(form_);

  // Item 1 was activated through the cursor; the user presses item 3.
  form_->Image52Click();
  ASSERT_EQ(activated(), "1_1");
  RealInput::click(form_->Image20);
  EXPECT_EQ(cursor(), "3");
  EXPECT_EQ(activated(), "1_3");
  RealInput::click(form_->SpeedButton44);  // "下一个"
  EXPECT_EQ(activated(), "1_4");
  EXPECT_EQ(cursor(), "4");

  // A press on item 1 of page 1, then "上一个": the last item whose project
  // section says visible "true".
  RealInput::click(form_->Image18);
  EXPECT_EQ(cursor(), "1");
  RealInput::click(form_->SpeedButton43);
  EXPECT_EQ(page(), 1);
  EXPECT_EQ(activated(), "1_6");
  EXPECT_EQ(cursor(), "6");

  // A right press moves the cursor as well, and clicks nothing.
  RealInput::click(form_->Image20, Qt::RightButton);
  EXPECT_EQ(cursor(), "3");
  EXPECT_EQ(activated(), "1_6");
}

}  // namespace item_stepper_test
