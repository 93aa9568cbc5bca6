/*
 * Checks that the main window's timer step sets off Button2's click, the restorer, once the cursor
 * has left the window, and that its two timers hand over to each other. The fixture counts those
 * clicks and calls the step itself, so no check waits for a timer.
 */
#include "living_parts_fixture.h"

#include <QCursor>

namespace hover_reset_test {

class HoverReset : public LivingPartsTest {
 protected:
  void SetUp() override {
    LivingPartsTest::SetUp();
    startAlbum({{"sys", "keep", "true"}});
    form_->SetBounds(100, 100, 200, 150);
    QObject::connect(form_->Button2, &Control::clicked, [this] { ++restores_; });
  }
  // Restorer calls of one check with the cursor at p.
  int checkAt(QPoint p) {
    QCursor::setPos(p);
    if (QCursor::pos() != p) return -1;  // the platform cannot place the cursor
    restores_ = 0;
    form_->Timer4Timer();
    return restores_;
  }
  int restores_ = 0;
};

TEST_F(HoverReset, CursorOutsideTheWindowRestoresTheLooks) {
  const int left = form_->Left(), top = form_->Top();
  const int right = left + form_->Width(), bottom = top + form_->Height();
  // The first call is only a probe, as a result of -1 would fail the counts below.
  if (checkAt({left + 5, top + 5}) < 0) GTEST_SKIP() << "this platform cannot place the cursor";
  EXPECT_EQ(checkAt({left + 5, top + 5}), 0);
  EXPECT_EQ(checkAt({right, bottom}), 0);          // the edge lines count as inside
  EXPECT_EQ(checkAt({left - 1, top + 5}), 1);
  EXPECT_EQ(checkAt({left + 5, bottom + 1}), 1);
  // With the bounds set above, right is 300 and bottom 250, so (301, 251) is past both edges.
  EXPECT_EQ(checkAt({right + 1, bottom + 1}), 2);  // corner: twice
}

TEST_F(HoverReset, TheTwoTimersTakeTurns) {
  EXPECT_TRUE(form_->Timer4->enabled());
  EXPECT_EQ(form_->Timer4->interval(), 10);
  EXPECT_FALSE(form_->Timer5->enabled());
  form_->Timer4Timer();
  EXPECT_FALSE(form_->Timer4->enabled());
  EXPECT_TRUE(form_->Timer5->enabled());
  form_->Timer5Timer();
  EXPECT_TRUE(form_->Timer4->enabled());
  EXPECT_FALSE(form_->Timer5->enabled());
  form_->hide();  // also while hidden
  EXPECT_TRUE(form_->Timer4->isActive());
}

}  // namespace hover_reset_test
