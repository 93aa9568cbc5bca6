/*
 * Throws an Error from a guarded timer slot and checks that it ends as one recorded message while
 * the event loop keeps running.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <QTest>

#include "platform/error.h"
#include "support/fake_platform_services.h"
#include "support/waits.h"

namespace error_test {

TEST(Guard, ErrorInSlotShowsOneBoxAndLoopGoesOn) {
  FakePlatformServices fakes;
  int after = 0;
  QTimer::singleShot(0, guarded([] { throw Error("JPEG error #53"); }));
  // Due after the throwing slot, so counting it shows that the loop survived.
  QTimer::singleShot(5, [&] { ++after; });
  (void)QTest::qWaitFor([&] { return after == 1; }, kWaitMs);
  EXPECT_EQ(after, 1);
  ASSERT_EQ(fakes.messages->errors.size(), 1);
  EXPECT_EQ(fakes.messages->errors.front(), "JPEG error #53");
}

}  // namespace error_test
