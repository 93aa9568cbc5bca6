#include "platform/process_service.h"

#include <gtest/gtest.h>

namespace process_service_test {

TEST(ProcessServiceTest, RunsAProgramWithItsArgumentsAndNoShell) {
  Services::setProcess(nullptr);
  ProcessService& p = Services::process();
  const QString echo = p.findProgram({"no-such-program-here", "echo"});
  ASSERT_FALSE(echo.isEmpty());
  // A shell would expand this; a plain argument list passes it through.
  const auto r = p.run(echo, {"$HOME;", "a b"}, 5000);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.out, QByteArray("$HOME; a b\n"));
  EXPECT_TRUE(p.findProgram({"no-such-program-here"}).isEmpty());
  EXPECT_FALSE(p.run("/no/such/program", {}, 1000).started);
}

}  // namespace process_service_test
