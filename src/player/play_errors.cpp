/*
 * Routes an error message to the aside box or the error box, asking inPlay afresh for each
 * message.
 */
#include "player/play_errors.h"

#include "album_files/ini_file.h"
#include "app/start_state.h"
#include "platform/error.h"
#include "platform/services.h"
#include "player/playback_context.h"
#include "player/project_ini.h"
#include "project/project_state.h"

namespace PlayErrors {

bool inPlay() {
  try {
    if (ProjectIni) return Playback::playMode();
    // The loader's file takes precedence over the start's; with neither open, nothing plays and
    // errors go to the error box.
    const IniFile* start = LoaderIni ? LoaderIni.get() : MainSysIni.get();
    return start && start->ReadString(QStringLiteral("sys"), QStringLiteral("keep"), QStringLiteral("false")) ==
                        QLatin1String("true");
  } catch (const Error&) {
    return false;  // a project file that cannot be read plays nothing
  }
}

void say(const QString& text) {
  if (inPlay())
    Services::messages().showErrorAside(text);
  else
    Services::messages().showError(text);
}

}  // namespace PlayErrors
