/*
 * Draws outlines on Form3 and checks them by reading single pixels of the rendered window, next to
 * the rectangle that FocusOutline::shown reports. The fixture makes Form3 and Form6 and sets the
 * frame colour through Form6->Memo1. Each test then sets Form6->N16, which decides whether draw
 * does anything, before it calls draw.
 */
#include "editing/focus_outline.h"

#include <gtest/gtest.h>

#include <QAction>

#include "designer/designer_window.h"
#include "platform/colours.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "support/fake_services.h"
#include "support/test_windows.h"

namespace focus_outline_test {

class FocusOutlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    windows_.add(Form3, Form6);
    Form3->SetBounds(0, 0, 400, 300);
    Form3->show();
    Form6->Memo1->setColor(Colours::fromQColor(QColor(255, 0, 0)));
  }
  QColor at(int x, int y) { return Form3->grab().toImage().pixelColor(x, y); }
  // Declared before windows_, so the fakes exist before the windows are made and are destroyed
  // after them.
  FakeServices fakes_;
  TestWindows windows_;
};

TEST_F(FocusOutlineTest, FrameRunsAlongTheControlInTheDesignerColour) {
  Form6->N16->setChecked(true);
  SpeedButton* button = Form3->SpeedButton1;
  button->setBounds(30, 45, 120, 35);
  button->show();
  FocusOutline::draw(Form3, button->geometry());
  const QColor red(255, 0, 0);
  // The far sides lie at left + width and top + height: 30 + 120 = 150 and 45 + 35 = 80, one pixel
  // beyond QRect::right() and bottom().
  for (QPoint corner : {QPoint(30, 45), QPoint(150, 45), QPoint(150, 80), QPoint(30, 80)})
    EXPECT_EQ(at(corner.x(), corner.y()), red) << corner.x() << "," << corner.y();
  EXPECT_EQ(at(90, 45), red);   // top side
  EXPECT_NE(at(90, 62), red);   // inside stays the control's
  EXPECT_EQ(FocusOutline::shown(Form3), QRect(30, 45, 120, 35));
  // The overlay lets the mouse through.
  auto* overlay = Form3->findChild<QWidget*>(QStringLiteral("FocusOutline"), Qt::FindDirectChildrenOnly);
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));

  // A second release: only the second frame shows.
  Label* title = Form3->Label1;
  title->setBounds(200, 150, 60, 20);
  title->show();
  FocusOutline::draw(Form3, title->geometry());
  EXPECT_NE(at(30, 45), red);
  EXPECT_EQ(at(200, 150), red);

  FocusOutline::hide(Form3);
  EXPECT_TRUE(FocusOutline::shown(Form3).isNull());
  EXPECT_NE(at(200, 150), red);
}

TEST_F(FocusOutlineTest, SwitchedOffDrawsNothing) {
  Form6->N16->setChecked(false);
  FocusOutline::draw(Form3, QRect(10, 10, 50, 50));
  EXPECT_TRUE(FocusOutline::shown(Form3).isNull());
  EXPECT_NE(at(10, 10), QColor(255, 0, 0));
}

TEST_F(FocusOutlineTest, PartsOutsideTheClientAreaAreCut) {
  Form6->N16->setChecked(true);
  // The rectangle reaches 450 and 350 in a 400 by 300 window, so its top and left sides must still
  // be drawn up to the last column, 399, and the last row, 299.
  FocusOutline::draw(Form3, QRect(350, 250, 100, 100));
  EXPECT_EQ(at(399, 250), QColor(255, 0, 0));
  EXPECT_EQ(at(350, 299), QColor(255, 0, 0));
}

}  // namespace focus_outline_test
