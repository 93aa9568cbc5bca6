#include "support/test_run.h"

#include <QApplication>
#include <gtest/gtest.h>

int runTests(int argc, char** argv, const std::function<void()>& prepare) {
  // Tests run headless unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  prepare();
  return RUN_ALL_TESTS();
}
