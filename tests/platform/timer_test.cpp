#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "platform/error.h"
#include "platform/timer.h"
#include "support/fake_platform_services.h"
#include "support/waits.h"

namespace timer_test {

TEST(Timer, IntervalZeroNeverFires) {
  Timer timer(nullptr, "Timer1");
  int ticks = 0;
  timer.setInterval(0);
  timer.setOnTimer([&] { ++ticks; });
  EXPECT_TRUE(timer.enabled());
  EXPECT_FALSE(timer.isActive());
  QTest::qWait(150);
  EXPECT_EQ(ticks, 0);
  timer.setInterval(-5);
  QTest::qWait(50);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(timer.objectName(), "Timer1");
}

TEST(Timer, RunsOnlyWhenEnabledWithAHandler) {
  Timer timer;
  EXPECT_EQ(timer.interval(), 1000);
  timer.setEnabled(false);
  int ticks = 0;
  timer.setInterval(10);
  timer.setOnTimer([&] { ++ticks; });
  QTest::qWait(60);
  EXPECT_EQ(ticks, 0);
  timer.setEnabled(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, kWaitMs));
  timer.setEnabled(false);
  const int stopped = ticks;
  QTest::qWait(60);
  EXPECT_EQ(ticks, stopped);
}

// After a restart the first tick comes a whole interval later; had the old
// count gone on, it would come after the rest of the old interval (100 ms).
TEST(Timer, ANewIntervalOrEnablingStartsTheCountAgain) {
  Timer timer;
  QElapsedTimer since;
  qint64 firstTick = -1;
  timer.setInterval(400);
  timer.setOnTimer([&] {
    if (firstTick < 0) firstTick = since.elapsed();
  });
  QTest::qWait(300);
  firstTick = -1;
  since.start();
  timer.setInterval(500);
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstTick >= 0; }, kWaitMs));
  EXPECT_GE(firstTick, 450);  // coarse timers may come up to 5% early

  timer.setEnabled(false);
  timer.setInterval(400);
  timer.setEnabled(true);
  QTest::qWait(300);
  timer.setEnabled(false);
  firstTick = -1;
  since.start();
  timer.setEnabled(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstTick >= 0; }, kWaitMs));
  EXPECT_GE(firstTick, 360);
}

TEST(Timer, AnErrorInATickShowsTheErrorBoxAndTheTimerGoesOn) {
  FakePlatformServices fakes;
  Timer timer;
  int ticks = 0;
  timer.setInterval(10);
  timer.setOnTimer([&] {
    ++ticks;
    throw Error("JPEG error #42");
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, kWaitMs));
  timer.setEnabled(false);
  EXPECT_EQ(fakes.messages->errors.size(), ticks);
  EXPECT_EQ(fakes.messages->errors.front(), "JPEG error #42");
}

TEST(Timer, AHandlerMayStopItsOwnTimer) {
  Timer timer;
  int ticks = 0;
  timer.setInterval(10);
  timer.setOnTimer([&] {
    ++ticks;
    timer.setEnabled(false);
    timer.setOnTimer(nullptr);
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, kWaitMs));
  QTest::qWait(60);
  EXPECT_EQ(ticks, 1);
}

// A count that began earlier (the start time counted from the start window's
// set-up): only the first tick comes sooner, the later ones keep the interval;
// a stopped timer stays stopped.
TEST(Timer, CountFromAnEarlierMomentShortensOnlyTheFirstTick) {
  Timer timer;
  int ticks = 0;
  timer.setInterval(60000);
  timer.setOnTimer([&] { ++ticks; });
  timer.countFrom(60000);  // the whole interval has passed: the tick is due
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, kWaitMs));
  QTest::qWait(100);
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(timer.isActive());

  timer.setEnabled(false);
  timer.countFrom(60000);
  EXPECT_FALSE(timer.isActive());
  QTest::qWait(50);
  EXPECT_EQ(ticks, 1);
}

}  // namespace timer_test
