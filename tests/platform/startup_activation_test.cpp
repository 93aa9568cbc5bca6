// The activation a launcher hands the program: the startup id Qt's X11
// platform puts on the first window, taken from a Wayland activation token
// where only that came, and neither left for a program the album opens.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/startup_activation.h"

namespace startup_activation_test {

TEST(StartupActivation, TheLaunchersActivationBecomesTheStartupIdAndGoesNoFurther) {
  const QByteArray savedId = qgetenv("DESKTOP_STARTUP_ID"), savedToken = qgetenv("XDG_ACTIVATION_TOKEN");
  const struct {
    const char* name;
    QByteArray id, token, idAfter;
  } cases[] = {
      {"a Wayland token alone", "", "wl-token-7", "wl-token-7"},
      {"a startup id and a token: the startup id", "mutter-12_TIME3456", "wl-token-7", "mutter-12_TIME3456"},
      {"a startup id alone", "kwin-3_TIME99", "", "kwin-3_TIME99"},
      {"neither", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qunsetenv("DESKTOP_STARTUP_ID");
    qunsetenv("XDG_ACTIVATION_TOKEN");
    if (!c.id.isEmpty()) qputenv("DESKTOP_STARTUP_ID", c.id);
    if (!c.token.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", c.token);
    StartupActivation::take();
    EXPECT_EQ(qgetenv("DESKTOP_STARTUP_ID"), c.idAfter);
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
  }
  qunsetenv("DESKTOP_STARTUP_ID");
  qunsetenv("XDG_ACTIVATION_TOKEN");
  if (!savedId.isEmpty()) qputenv("DESKTOP_STARTUP_ID", savedId);
  if (!savedToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", savedToken);
}

}  // namespace startup_activation_test
