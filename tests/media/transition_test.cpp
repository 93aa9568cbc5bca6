#include <QCryptographicHash>
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "media/transition_styles.h"
#include "media/transition_view.h"
#include "support/waits.h"

namespace {

QImage noise(QSize size, quint32 seed) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  quint32 s = seed;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      s = s * 1664525u + 1013904223u;
      image.setPixel(x, y, 0xFF000000u | (s >> 8));
    }
  return image;
}

QByteArray digest(const QImage& image) {
  return QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Sha1);
}

// Every style starts on the old picture and ends on the new one, pixel for
// pixel, and no two styles show the same frame half way.
TEST(TransitionStyles, EachStyleGoesFromTheOldPictureToTheNewOneAndHalfWayNoTwoAreAlike) {
  const QSize size(320, 240);  // not square: a square hides differences of shape
  const QImage from = noise(size, 1), to = noise(size, 2);
  QHash<QByteArray, int> halfWay;
  QImage frame;
  for (int style = 1; style < TransitionStyles::kCount; ++style) {
    const std::string name = std::to_string(style) + " " + TransitionStyles::describe(style).toStdString();
    TransitionStyles::render(style, from, to, 0.0, frame);
    EXPECT_EQ(frame, from) << name;
    TransitionStyles::render(style, from, to, 1.0, frame);
    EXPECT_EQ(frame, to) << name;
    TransitionStyles::render(style, from, to, 0.5, frame);
    EXPECT_NE(frame, from) << name;
    EXPECT_NE(frame, to) << name;
    const QByteArray key = digest(frame);
    EXPECT_FALSE(halfWay.contains(key)) << name << " looks like style " << halfWay.value(key);
    halfWay.insert(key, style);
  }
  EXPECT_EQ(halfWay.size(), TransitionStyles::kCount - 1);
  // The custom style draws nothing of its own: the new picture at once.
  TransitionStyles::render(0, from, to, 0.0, frame);
  EXPECT_EQ(frame, to);
}

class TransitionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.resize(64, 48);
    view.setStyle(5);
  }
  QWidget parent;
  TransitionView view{&parent, "PicShow1"};
};

TEST_F(TransitionViewTest, StretchOffCentresAtOwnSizeStretchOnFitsKeepingProportions) {
  QImage red(16, 8, QImage::Format_RGB32);
  red.fill(Qt::red);
  view.setPicture(red);
  QImage shown = view.composed(QSize(64, 48));
  EXPECT_EQ(shown.pixelColor(24, 20), QColor(Qt::red));  // 16 x 8 at (24, 20)
  EXPECT_EQ(shown.pixelColor(23, 20), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(24, 28), QColor(Qt::black));
  view.setStretch(true);
  shown = view.composed(QSize(64, 48));  // 64 x 32 at (0, 8)
  EXPECT_EQ(shown.pixelColor(0, 8), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(63, 39), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(0, 7), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(0, 40), QColor(Qt::black));
}

TEST_F(TransitionViewTest, AStartWhileOneRunsIsIgnoredAndStopReportsNothing) {
  QSignalSpy complete(&view, &TransitionView::complete);
  view.setPicture(noise(QSize(64, 48), 3));
  view.start();
  ASSERT_TRUE(view.busy());
  view.setStyle(9);
  view.start();  // ignored
  view.stop();
  EXPECT_FALSE(view.busy());
  EXPECT_EQ(view.currentFrame(), view.composed(QSize(64, 48)));
  QTest::qWait(30);
  EXPECT_EQ(complete.count(), 0);
}

TEST_F(TransitionViewTest, StyleZeroShowsAtOnceAndReportsCompletionOnTheEventLoop) {
  QSignalSpy complete(&view, &TransitionView::complete);
  view.setStyle(0);
  view.setPicture(noise(QSize(64, 48), 4));
  view.start();
  EXPECT_FALSE(view.busy());
  EXPECT_EQ(view.currentFrame(), view.composed(QSize(64, 48)));
  EXPECT_EQ(complete.count(), 0);  // not inside the caller's handler
  EXPECT_TRUE(complete.wait(kWaitMs));
  // clear() empties what is shown, not the picture.
  view.clear();
  EXPECT_EQ(view.currentFrame().pixelColor(10, 10), QColor(Qt::black));
  EXPECT_TRUE(view.hasPicture());
}

TEST_F(TransitionViewTest, ATransitionTakesOneSecondAndThenReports) {
  QSignalSpy complete(&view, &TransitionView::complete);
  view.setPicture(noise(QSize(64, 48), 5));
  view.start();
  EXPECT_TRUE(complete.wait(kWaitMs));
  EXPECT_EQ(complete.count(), 1);
  EXPECT_FALSE(view.busy());
  EXPECT_EQ(view.currentFrame(), view.composed(QSize(64, 48)));
}

}  // namespace
