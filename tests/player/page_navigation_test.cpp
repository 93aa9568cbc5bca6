/*
 * Turns the pages of the three sub-control families (buttons, pictures, titles) and reads back
 * what moved. A test writes link files and page-number pictures into the album, starts it with ini
 * rows and presses a main control, which puts the families that follow it on page 1 of their
 * files; the page commands then work from those counters. Results are read from playState(), from
 * Label45 and the cursor in Edit2, and from picture sizes, which are derived from the page so that
 * a width tells which page was loaded.
 */
#include <QAction>
#include <functional>

#include "media/viewer_window.h"
#include "player/page_navigation.h"
#include "playback_fixture.h"

namespace page_navigation_test {

// Page commands on test-made link files. Item i of page p has the picture
// "\data\p<p>.bmp" (p x p pixels) when i <= itemsOn(p) and the link
// "\data\l<p>_<i>.doc" (written as a file, so buttons and titles show).
class PageNavigationTest : public PlaybackTest {
 protected:
  // One test creates the viewer with new and leaves it to this place. Deleting null does nothing,
  // so the other tests pass through, and the pointer is reset so that the base's teardown does not
  // meet a dangling one.
  void TearDown() override {
    delete Form27;
    Form27 = nullptr;
    PlaybackTest::TearDown();
  }

  // Without `itemsOn` each page is full. With it, items above the page's number get neither a
  // picture nor a link row: a function that gives 5 for page 3 leaves [picture6] without pic3 and
  // line3. The `line` row without a number is the file's page count, which next and last page go
  // by.
  void writeLinks(LinkKind kind, int n, int pages, const std::function<int(int)>& itemsOn = {}) {
    const QString word = LinkFile::sectionWord(kind);
    IniRows rows{{word, "line", QString::number(pages)}};
    for (int p = 1; p <= pages; ++p) {
      const int items = itemsOn ? itemsOn(p) : LinkFile::kItems;
      // One bitmap serves all items of the page, and it is written even when the page has no
      // items.
      album_.writePicture(QStringLiteral("\\data\\p%1.bmp").arg(p), QSize(p, p), Qt::blue);
      for (int i = 1; i <= items; ++i) {
        const QString section = word + QString::number(i);
        const QString doc = QStringLiteral("\\data\\l%1_%2.doc").arg(p).arg(i);
        album_.writeFile(doc, "x");
        rows.push_back({section, "pic" + QString::number(p), QStringLiteral("\\data\\p%1.bmp").arg(p)});
        rows.push_back({section, "line" + QString::number(p), doc});
      }
    }
    album_.writeIni(LinkFile::storedName(kind, n), rows);
  }

  // Every sub control placed ([button<i>] ... `visible` "true"), page-number
  // pictures of 10 + p pixels for pages 1 to 3, and the extra rows.
  IniRows albumRows(IniRows extra) {
    IniRows rows{{"sys", "keep", "true"}, {"wav", "caption", "开"}};
    // Page-number pictures exist for pages 1 to 3 only, 11, 12 and 13 pixels wide, so a test with
    // a fourth page cannot check pageNumberPicture() there.
    for (int p = 1; p <= 3; ++p) {
      const QString stored = QStringLiteral("\\data\\page%1.bmp").arg(p);
      album_.writePicture(stored, QSize(10 + p, 10 + p), Qt::red);
      rows.push_back({"pages", "page" + QString::number(p), stored});
    }
    // These are the section names of the link files too, but here they go into the album's own ini
    // and say that the control is placed.
    for (LinkKind kind : {LinkKind::Button, LinkKind::Picture, LinkKind::Label})
      for (int i = 1; i <= LinkFile::kItems; ++i)
        rows.push_back({LinkFile::sectionWord(kind) + QString::number(i), "visible", "true"});
    rows.insert(rows.end(), extra.begin(), extra.end());
    return rows;
  }

  // The caption set by hand is the same word that the rows give as [wav] caption.
  void startAlbum(IniRows extra) {
    start(albumRows(std::move(extra)));
    Form15->SpeedButton38->setCaption("开");
  }

  // The counter itself, apart from the caption in Label45: a command may move one and leave the
  // other, so the tests look at both.
  int page(LinkKind kind) const { return playState().family(kind).page; }
  // Undoes the sizes of albumRows: a picture 13 pixels wide is page 3.
  int pageNumberPicture() const { return form_->Image56->pictureSize().width() - 10; }

  // Item i is image 17 + i, so item 1 is Image18. isHidden() is asked instead of isVisible(),
  // because a child of a window that is not shown is never visible, whatever its own flag says.
  QList<int> shownPictures() const {
    QList<int> out;
    for (int i = 1; i <= LinkFile::kItems; ++i)
      if (!form_->image(17 + i)->isHidden()) out << i;
    return out;
  }
  // Both ends are included: range(1, 5) has five numbers, and a `from` above `to` gives an empty
  // list.
  static QList<int> range(int from, int to) {
    QList<int> out;
    for (int i = from; i <= to; ++i) out << i;
    return out;
  }
};

// Page reference 2 names the pictures for next page. Pages 1 and 2 hold 20 items and page 3 holds
// 5, so pictures 6 to 20 have to go on page 3 and come back on page 2.
TEST_F(PageNavigationTest, PictureReferenceHidesPicturesMissingOnTheLastPageAndPreviousShowsThemAgain) {
  writeLinks(LinkKind::Picture, 1, 3, [](int p) { return p == 3 ? 5 : 20; });
  album_.writeWav("\\data\\next.wav");
  startAlbum({{"form10", "page", "2"}, {"form25", "down", "11"}, {"pagepic3", "sound", "\\data\\next.wav"}});
  // All are hidden first, so that the check after the press proves that the press showed them.
  for (int i = 1; i <= LinkFile::kItems; ++i) form_->image(17 + i)->hide();
  form_->Button11Click();  // presses main picture 1
  ASSERT_EQ(shownPictures(), range(1, 20));

  form_->Image42Click();
  EXPECT_EQ(form_->Label45->caption(), "第2页");
  EXPECT_EQ(pageNumberPicture(), 2);
  form_->Image42Click();
  EXPECT_EQ(form_->Label45->caption(), "第3页");
  EXPECT_EQ(page(LinkKind::Picture), 3);
  EXPECT_EQ(form_->Edit2->text(), "0");
  EXPECT_EQ(pageNumberPicture(), 3);
  EXPECT_EQ(shownPictures(), range(1, 5));
  EXPECT_EQ(form_->Image18->pictureSize(), QSize(3, 3));  // refreshed with page 3

  // On the last page: only the sound and the refresh.
  form_->Edit2->setText("4");
  fakes_.media->log.clear();
  // The turn to page 3 had set the cursor to 0. The 4 put in by hand survives here, which shows
  // that no turn took place.
  form_->Image42Click();
  EXPECT_EQ(page(LinkKind::Picture), 3);
  EXPECT_EQ(form_->Edit2->text(), "4");
  EXPECT_EQ(played(), QStringList{album_.path("\\data\\next.wav")});

  // Previous page: the cursor stays, page 2 shows every placed picture again.
  playState().family(LinkKind::Button).page = 3;  // a family that follows no link file
  // Previous page does not ask the page reference: the button counter goes from 3 to 2 as well,
  // although the reference names the pictures.
  form_->Image41Click();
  EXPECT_EQ(form_->Label45->caption(), "第2页");
  EXPECT_EQ(pageNumberPicture(), 2);
  EXPECT_EQ(form_->Edit2->text(), "4");
  EXPECT_EQ(shownPictures(), range(1, 20));
  EXPECT_EQ(form_->Image18->pictureSize(), QSize(2, 2));
  // Every counter goes down, never below 1.
  EXPECT_EQ(page(LinkKind::Button), 2);
  // The first press takes both counters from 2 to 1, the second meets the lower limit and leaves
  // them there.
  form_->Image41Click();
  form_->Image41Click();
  EXPECT_EQ(page(LinkKind::Picture), 1);
  EXPECT_EQ(page(LinkKind::Button), 1);
  EXPECT_EQ(form_->Label45->caption(), "第1页");
}

TEST_F(PageNavigationTest, LastAndFirstPage) {
  writeLinks(LinkKind::Picture, 2, 3, [](int p) { return p == 3 ? 5 : 20; });
  startAlbum({});
  form_->Image9Click();
  form_->Image44Click();
  EXPECT_EQ(page(LinkKind::Picture), 3);
  EXPECT_EQ(form_->Label45->caption(), "第3页");
  EXPECT_EQ(pageNumberPicture(), 3);
  EXPECT_EQ(shownPictures(), range(1, 5));
  // Again on the last page: the counter is set again, nothing else moves.
  form_->Edit2->setText("3");
  form_->Image44Click();
  EXPECT_EQ(page(LinkKind::Picture), 3);
  // Last page differs here from next page, which leaves the cursor alone when there is no further
  // page: the 3 becomes 0.
  EXPECT_EQ(form_->Edit2->text(), "0");

  // First page: counters 1, cursor 0, the page's pictures shown again.
  form_->Edit2->setText("3");
  // Label35 is the title form of first page; the other forms share the result.
  form_->Label35Click();
  EXPECT_EQ(page(LinkKind::Picture), 1);
  EXPECT_EQ(page(LinkKind::Button), 1);
  EXPECT_EQ(form_->Edit2->text(), "0");
  EXPECT_EQ(form_->Label45->caption(), "第1页");
  EXPECT_EQ(pageNumberPicture(), 1);
  EXPECT_EQ(shownPictures(), range(1, 20));

  // Last page while item 1 of every family is hidden: nothing but the sound.
  form_->SpeedButton11->hide();
  form_->Image18->hide();
  form_->Label11->hide();
  form_->SpeedButton34Click();
  // The file has 3 pages, so a command that went ahead would have left 3 here.
  EXPECT_EQ(page(LinkKind::Picture), 1);
  EXPECT_EQ(form_->Label45->caption(), "第1页");
}

// No main control was pressed, so there is no page to show. The caption "x" and the noted picture
// size are markers: both must still be there afterwards, while the title counter falls from 4 to 1
// and the cursor is set to 0.
TEST_F(PageNavigationTest, FirstPageBeforeAnyMainClickOnlyResetsTheCounters) {
  startAlbum({});
  form_->Label45->setCaption("x");
  const QSize picture = form_->Image56->pictureSize();
  playState().family(LinkKind::Label).page = 4;
  form_->SpeedButton33Click();
  EXPECT_EQ(page(LinkKind::Label), 1);
  EXPECT_EQ(page(LinkKind::Button), 1);
  EXPECT_EQ(form_->Edit2->text(), "0");
  EXPECT_EQ(form_->Label45->caption(), "x");
  EXPECT_EQ(form_->Image56->pictureSize(), picture);
}

// The button file has 3 pages and the picture file 2. The first turn takes both families to page
// 2; the second takes the buttons to 3 and leaves the pictures at 2. Caption and page picture show
// 3, the page of the buttons, because a main button was pressed.
TEST_F(PageNavigationTest, EachFamilyTurnsUpToItsOwnCountAndThePagePictureFollowsTheMainKind) {
  writeLinks(LinkKind::Button, 1, 3);
  writeLinks(LinkKind::Picture, 1, 2);
  startAlbum({{"form10", "checkbox1", "1"}});  // main buttons also drive the pictures
  form_->SpeedButton1Click();
  form_->SpeedButton32Click();
  EXPECT_EQ(page(LinkKind::Picture), 2);
  EXPECT_EQ(page(LinkKind::Button), 2);
  EXPECT_EQ(form_->Label45->caption(), "第2页");
  EXPECT_EQ(pageNumberPicture(), 2);
  form_->SpeedButton32Click();
  EXPECT_EQ(page(LinkKind::Picture), 2);
  EXPECT_EQ(page(LinkKind::Button), 3);
  EXPECT_EQ(form_->Label45->caption(), "第3页");
  EXPECT_EQ(pageNumberPicture(), 3);
}

TEST_F(PageNavigationTest, PageTurnReferenceNamesTheFamilyOfNextAndLastPage) {
  // `afterLast` is reached from `afterNext`, with no new main click in between.
  struct Case {
    int reference;
    int afterNext[3];  // buttons, pictures, titles
    int afterLast[3];
  };
  // The files have 4, 3 and 2 pages. Reference 0 turns all families: next gives 2, 2, 2 and last
  // gives 4, 3, 2. References 1 to 3 name one family, in the order of the arrays; for 3 the titles
  // are on their last page after next already, so last changes nothing. A reference that names no
  // family, such as 7, turns none.
  const Case cases[] = {
      {0, {2, 2, 2}, {4, 3, 2}},
      {1, {2, 1, 1}, {4, 1, 1}},
      {2, {1, 2, 1}, {1, 3, 1}},
      {3, {1, 1, 2}, {1, 1, 2}},
      {7, {1, 1, 1}, {1, 1, 1}},
  };
  writeLinks(LinkKind::Button, 1, 4);
  writeLinks(LinkKind::Picture, 1, 3);
  writeLinks(LinkKind::Label, 1, 2);
  startAlbum({{"form10", "checkbox1", "1"}, {"form10", "checkbox2", "1"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    // One running album serves all cases, so the reference has to be read anew from the ini after
    // the start; a value kept from the start would fail from the second case on.
    ProjectIni->WriteInteger("form10", "page", c.reference);
    // Without this press, case 1 would begin on pages 4, 3 and 2, where case 0 ended.
    form_->SpeedButton1Click();  // every family on page 1 of its file
    form_->Label34Click();
    EXPECT_EQ(page(LinkKind::Button), c.afterNext[0]);
    EXPECT_EQ(page(LinkKind::Picture), c.afterNext[1]);
    EXPECT_EQ(page(LinkKind::Label), c.afterNext[2]);
    form_->Label36Click();
    EXPECT_EQ(page(LinkKind::Button), c.afterLast[0]);
    EXPECT_EQ(page(LinkKind::Picture), c.afterLast[1]);
    EXPECT_EQ(page(LinkKind::Label), c.afterLast[2]);
  }
}

TEST_F(PageNavigationTest, AFamilyWhoseLinkFileWasNeverOpenedIsLeftAlone) {
  writeLinks(LinkKind::Button, 1, 2);
  startAlbum({{"form10", "page", "2"}});
  form_->SpeedButton1Click();  // the pictures follow nothing and have no link file open
  ASSERT_FALSE(playState().family(LinkKind::Picture).link.isOpen());
  // Shown by hand, so that a last page that took the family for one with an empty page would be
  // caught hiding them.
  for (int i = 1; i <= LinkFile::kItems; ++i) form_->image(17 + i)->show();
  form_->Image44Click();
  // 0 is the counter of a family that has not followed any file, and last page does not raise it.
  EXPECT_EQ(page(LinkKind::Picture), 0);
  EXPECT_EQ(shownPictures(), range(1, 20));  // not hidden for want of pictures
  // The buttons stay on page 1 of their 2, since reference 2 names the pictures.
  EXPECT_EQ(form_->Label45->caption(), "第1页");
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(PageNavigationTest, PageCountsZeroAndMissing) {
  // Written directly, because writeLinks with 0 pages would leave no item rows; here page 1 has a
  // picture although the count says 0.
  album_.writeIni("\\data\\spicture3.ini", {{"picture", "line", "0"}, {"picture1", "pic1", "\\data\\x.bmp"}});
  startAlbum({});
  form_->Image10Click();
  form_->SpeedButton11->show();  // lets last page run
  form_->Image18->show();
  form_->Image42Click();
  // Next page does not lower the counter: 1 is already past a count of 0, so it stays.
  EXPECT_EQ(page(LinkKind::Picture), 1);
  form_->Image44Click();
  // Last page takes the count as it stands. The file has no rows for page 0, so all pictures are
  // hidden.
  EXPECT_EQ(page(LinkKind::Picture), 0);
  EXPECT_EQ(form_->Label45->caption(), "第0页");
  EXPECT_TRUE(shownPictures().isEmpty());

  // No link file at all: one page.
  form_->Image11Click();
  // Main picture 4 has no link file in this album. The missing count works as 1, not as 0: both
  // next and last page end on page 1.
  form_->Image42Click();
  EXPECT_EQ(page(LinkKind::Picture), 1);
  // Last page has just hidden item 1, and it does nothing while item 1 of all families is hidden.
  form_->Image18->show();
  form_->Image44Click();
  EXPECT_EQ(page(LinkKind::Picture), 1);
  EXPECT_EQ(form_->Label45->caption(), "第1页");
}

TEST_F(PageNavigationTest, DamagedPageNumberPictureIsReportedAndTheCommandGoesOn) {
  writeLinks(LinkKind::Picture, 1, 2);
  startAlbum({});
  // Must come after startAlbum, where albumRows writes a good page2.bmp.
  album_.writeFile("\\data\\page2.bmp", "not a picture");
  form_->Image8Click();
  const QSize before = form_->Image56->pictureSize();
  form_->Image42Click();
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
  EXPECT_EQ(form_->Label45->caption(), "第2页");
  // The number picture still shows page 1 while caption and items have moved to page 2.
  EXPECT_EQ(form_->Image56->pictureSize(), before);
  EXPECT_EQ(form_->Image18->pictureSize(), QSize(2, 2));  // the refresh ran
}

// The three forms of every page and step command play the sound of their own
// section, and none while the picture viewer is visible.
TEST_F(PageNavigationTest, EachFormPlaysItsOwnSoundAndNoneWhileTheViewerIsVisible) {
  // Four page commands and two step commands in three forms each, as member pointers beside the
  // section whose sound they play.
  const std::pair<void (TForm3::*)(), const char*> handlers[] = {
      {&TForm3::SpeedButton33Click, "pagebutton1"}, {&TForm3::Image43Click, "pagepic1"},
      {&TForm3::Label35Click, "pagelabel1"},        {&TForm3::SpeedButton31Click, "pagebutton2"},
      {&TForm3::Image41Click, "pagepic2"},          {&TForm3::Label33Click, "pagelabel2"},
      {&TForm3::SpeedButton32Click, "pagebutton3"}, {&TForm3::Image42Click, "pagepic3"},
      {&TForm3::Label34Click, "pagelabel3"},        {&TForm3::SpeedButton34Click, "pagebutton4"},
      {&TForm3::Image44Click, "pagepic4"},          {&TForm3::Label36Click, "pagelabel4"},
      {&TForm3::SpeedButton44Click, "next2"},       {&TForm3::Label44Click, "next2forlabel"},
      {&TForm3::Image52Click, "next2forpic"},       {&TForm3::SpeedButton43Click, "next1"},
      {&TForm3::Label43Click, "next1forlabel"},     {&TForm3::Image51Click, "next1forpic"},
  };
  writeLinks(LinkKind::Picture, 1, 3);
  IniRows rows;
  for (const auto& entry : handlers) {
    const char* section = entry.second;
    // Each sound file is named after its section, so the played path tells which section was read.
    const QString stored = QStringLiteral("\\data\\%1.wav").arg(section);
    album_.writeWav(stored);
    rows.push_back({section, "sound", stored});
  }
  startAlbum(rows);
  form_->Image8Click();
  pressed();
  TForm3* const form = form_;
  for (const auto& entry : handlers) {
    const char* section = entry.second;
    SCOPED_TRACE(section);
    fakes_.media->log.clear();
    (form->*entry.first)();
    // first() must not be called on an empty list, so an empty one ends the test here. What is
    // played after the first entry is left open.
    ASSERT_FALSE(played().isEmpty());
    EXPECT_EQ(played().first(), album_.path(QStringLiteral("\\data\\%1.wav").arg(section)));
  }

  // TearDown deletes this viewer.
  Form27 = new Tform27();
  Form27->Show();
  form_->Edit2->setText("1");
  fakes_.media->log.clear();
  for (const auto& entry : handlers) (form->*entry.first)();
  // Entries of other kinds are allowed; just the .wav sounds of the commands must be missing.
  for (const QString& sound : played()) EXPECT_FALSE(sound.endsWith(".wav")) << sound.toStdString();
  // ... while the commands still work.
  EXPECT_GT(page(LinkKind::Picture), 1);
}

TEST_F(PageNavigationTest, ToolControlsAreConnectedToTheirCommands) {
  writeLinks(LinkKind::Picture, 1, 3);
  startAlbum({});
  form_->ConnectPageTools();
  // If the second call connected again, one click would run next page twice and the counter would
  // go from 1 to 3 instead of 2.
  form_->ConnectPageTools();  // once only
  form_->Image8Click();
  Q_EMIT form_->Label34->clicked();
  EXPECT_EQ(page(LinkKind::Picture), 2);
  Q_EMIT form_->Image44->clicked();
  EXPECT_EQ(page(LinkKind::Picture), 3);
  Q_EMIT form_->SpeedButton31->clicked();
  EXPECT_EQ(page(LinkKind::Picture), 2);
  Q_EMIT form_->Image43->clicked();
  EXPECT_EQ(page(LinkKind::Picture), 1);
  // A step forward moves the cursor from 0 to item 1, which is where the step back below starts.
  Q_EMIT form_->Image52->clicked();
  EXPECT_EQ(form_->Edit2->text(), "1");
  Q_EMIT form_->Label43->clicked();  // from item 1 on page 1: the last placed item
  EXPECT_EQ(form_->Edit2->text(), "20");

  ASSERT_NE(form_->N24, nullptr);
  EXPECT_EQ(form_->N24->objectName(), "N24");
  EXPECT_EQ(form_->N24->text(), "连接设置");
}

}  // namespace page_navigation_test
