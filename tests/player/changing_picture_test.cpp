/*
 * Steps an album's changing picture through its page list and checks which page shows after each
 * tick. startList() writes the "changeforpic" section and the picture files, and ticks() calls the
 * timer handler directly and reads the page from the width of Image58. ChangeImageIndex carries
 * the position in the list between ticks, so startList() resets it. The last test opens the dialog
 * that edits the list.
 */
#include "living_parts_fixture.h"

#include <QFile>
#include <QListWidget>
#include <QTest>
#include <algorithm>

#include "support/waits.h"

namespace changing_picture_test {

// Pictures told apart by their width: page k is 10 + k pixels wide.
class ChangingPicture : public LivingPartsTest {
 protected:
  void startList(int time, std::initializer_list<int> present) {
    // The album is started only on the first call. A test may call startList() again, and the
    // section is then erased and rewritten under the same form.
    if (!form_) startAlbum({{"sys", "keep", "true"}, {"changeforpic", "timer", "200"}});
    IniFile project(album_.path("\\sys.dat"));
    project.EraseSection("changeforpic");
    project.WriteInteger("changeforpic", "time", time);
    project.WriteInteger("changeforpic", "timer", 200);
    // All four page keys are written whatever time says, so a list with time 3 must stop before
    // page4 although the key exists.
    for (int k = 1; k <= 4; ++k) {
      const QString stored = "\\data\\pic\\c" + QString::number(k) + ".bmp";
      project.WriteString("changeforpic", "page" + QString::number(k), stored);
      QFile::remove(album_.path(stored));
    }
    for (int k : {1, 2, 3, 4}) album_.writePicture("\\data\\pic\\c" + QString::number(k) + ".bmp", QSize(10 + k, 8), Qt::blue);
    form_->Image58->loadFromFile(album_.path("\\data\\pic\\c1.bmp"));
    for (int k = 1; k <= 4; ++k)
      if (std::find(present.begin(), present.end(), k) == present.end())
        QFile::remove(album_.path("\\data\\pic\\c" + QString::number(k) + ".bmp"));
    ChangeImageIndex = 1;  // as the loader leaves it, page1 shown
    form_->Image58->loadFromFile(album_.path("\\data\\pic\\c1.bmp"));
  }
  // Page shown after each of n ticks (0: not a list picture).
  std::vector<int> ticks(int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
      form_->Timer2Timer();
      shown.push_back(form_->Image58->pictureSize().width() - 10);
    }
    return shown;
  }
};

TEST_F(ChangingPicture, RunsThroughTheListAndStartsAgain) {
  // Page 1 is showing already, so the first tick brings page 2. A round of three pages takes four
  // ticks, and eight ticks cover two rounds.
  startList(3, {1, 2, 3});
  // The last picture stays for one more tick, which only starts the list again.
  EXPECT_EQ(ticks(8), (std::vector<int>{2, 3, 3, 1, 2, 3, 3, 1}));
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(ChangingPicture, TheTimerDrivesTheSteps) {
  startList(3, {1, 2, 3});
  form_->Timer2->setInterval(20);
  form_->Timer2->setEnabled(true);
  // Width 13 means page 3, the last of the list, which the timer can reach only by firing more
  // than once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form_->Image58->pictureSize().width() == 13; }, kWaitMs));
  form_->Timer2->setEnabled(false);
}

TEST_F(ChangingPicture, MissingPicturesShowNothingNewAndNoError) {
  // A missing file holds the list where it is; it is not skipped, so page4 stays unseen although
  // its file exists.
  startList(4, {1, 2, 4});  // page3 missing: page2 stays, page4 never comes
  EXPECT_EQ(ticks(5), (std::vector<int>{2, 2, 2, 2, 2}));
  startList(3, {1, 3});  // page2 missing: page1 stays
  EXPECT_EQ(ticks(4), (std::vector<int>{1, 1, 1, 1}));
  startList(0, {1});
  EXPECT_EQ(ticks(3), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(fakes_.messages->errors.isEmpty());
}

TEST_F(ChangingPicture, DamagedPictureIsReportedOnceAndTheListGoesOn) {
  startList(3, {1, 3});
  // The file is written after startList(), which removes page 2. Unlike a missing page, a damaged
  // one is passed over: page 1 stays for one tick, then page 3 follows. The second round meets it
  // again, but the error count stays 1.
  album_.writeFile("\\data\\pic\\c2.bmp", "not a bitmap");
  EXPECT_EQ(ticks(8), (std::vector<int>{1, 3, 3, 1, 1, 3, 3, 1}));
  EXPECT_EQ(fakes_.messages->errors.size(), 1);
}

TEST_F(ChangingPicture, PageListCommandPreparesTheDialogBySection) {
  startList(2, {1, 2});
  form_->Timer2->setEnabled(true);
  CurrentControlSection = "changeforpic";
  form_->N71Click();
  EXPECT_FALSE(form_->Timer2->enabled());
  EXPECT_EQ(ChangeImageIndex, 0);
  EXPECT_TRUE(Form21->isVisible());
  EXPECT_EQ(Form21->Caption(), "变化图像设置");
  EXPECT_FALSE(Form21->Edit2->isHidden());
  EXPECT_EQ(Form21->Edit2->text(), "200");
  // The list box shows 2 entries, as time says, not the four page keys present in the section.
  EXPECT_EQ(Form21->ListBox1->count(), 2);
  EXPECT_FALSE(form_->isEnabled());

  Form21->Close();
  EXPECT_TRUE(form_->isEnabled());

  CurrentControlSection = "pageforpic";
  form_->N71Click();
  EXPECT_EQ(Form21->Caption(), "页数设置框");
  EXPECT_TRUE(Form21->Edit2->isHidden());
}

}  // namespace changing_picture_test
