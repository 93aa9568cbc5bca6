#include <gtest/gtest.h>

#include <QTest>

#include "platform/error.h"
#include "platform/timer.h"
#include "support/fake_services.h"

namespace {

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
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 3000));
  timer.setEnabled(false);
  const int stopped = ticks;
  QTest::qWait(60);
  EXPECT_EQ(ticks, stopped);
}

// A timer can only be late, never early: a tick before the new count ends
// would show that the old count went on.
TEST(Timer, ANewIntervalOrEnablingStartsTheCountAgain) {
  Timer timer;
  int ticks = 0;
  timer.setInterval(400);
  timer.setOnTimer([&] { ++ticks; });
  QTest::qWait(300);
  timer.setInterval(500);
  QTest::qWait(300);  // the old count would have ended 200 ms ago
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 3000));

  timer.setEnabled(false);
  timer.setInterval(300);
  timer.setEnabled(true);
  ticks = 0;
  QTest::qWait(200);
  timer.setEnabled(false);
  timer.setEnabled(true);
  QTest::qWait(200);  // 400 ms since the first enabling
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 3000));
}

TEST(Timer, AnErrorInATickShowsTheErrorBoxAndTheTimerGoesOn) {
  FakeServices fakes;
  Timer timer;
  int ticks = 0;
  timer.setInterval(10);
  timer.setOnTimer([&] {
    ++ticks;
    throw Error("JPEG error #42");
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 3000));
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
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 1; }, 3000));
  QTest::qWait(60);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
