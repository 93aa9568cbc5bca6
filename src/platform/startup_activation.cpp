#include "platform/startup_activation.h"

#include <QtGlobal>

namespace StartupActivation {

void take() {
  const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
  if (qEnvironmentVariableIsEmpty("DESKTOP_STARTUP_ID") && !token.isEmpty())
    qputenv("DESKTOP_STARTUP_ID", token);
  // Qt's X11 platform takes DESKTOP_STARTUP_ID out of the environment itself.
  qunsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace StartupActivation
