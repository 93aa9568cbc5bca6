/*
 * Puts back the display mode and writes per-user state when an album closes, then ends a test run
 * by resetting its mode keys and relaunching the program. Settings come from two project files:
 * the one shown, which shownFile() picks, and MainSysIni, which holds the test-run keys. UserPrefs
 * links one run to the next: the start recorded the size restored here, and it reads back the song
 * index stored here.
 */
#include "app/shutdown.h"

#include <QStringList>

#include "album_files/ini_file.h"
#include "app/display_mode.h"
#include "app/start_state.h"
#include "media/viewer_settings_window.h"
#include "platform/error.h"
#include "platform/services.h"
#include "platform/speed_button.h"
#include "platform/user_prefs.h"
#include "player/main_window.h"
#include "project/project_state.h"
#include "windows/settings_window.h"

namespace {
const QString kSys = QStringLiteral("sys");

// The four option toggles of the system settings window: (section, component).
struct Toggle {
  // Names both the section in the project file and the per-user value the state is stored under.
  const char* section;
  const char* component;
};
constexpr Toggle kToggles[] = {
    {"music", "SpeedButton37"},
    {"wav", "SpeedButton38"},
    {"lines", "SpeedButton39"},
    {"ende", "SpeedButton40"},
};

// The file the album shows: the loader's handle, else the program folder's.
const IniFile* shownFile() {
  if (LoaderIni) return LoaderIni.get();
  return MainSysIni.get();
}

// With the checkbox clear, the index stored by an earlier run stays as it was.
void storeViewerSong() {
  if (!Form37 || !Form37->XP_CheckBox1->isChecked()) return;
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  prefs.WriteInteger(QStringLiteral("svk2"), BrowserSongIndex);
  prefs.CloseKey();
}

void restoreResolution() {
  const IniFile* shown = shownFile();
  // Part 0 means the start switched no mode. With part 2 it recorded, say, 1920 x 1080, then
  // switched to 800 x 600; the recorded size comes back.
  if (!shown || shown->ReadInteger(QStringLiteral("forms"), QStringLiteral("part"), 0) == 0) return;
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  // No size recorded at the start: nothing to restore.
  if (!prefs.ValueExists(QStringLiteral("part.height")) ||
      !prefs.ValueExists(QStringLiteral("part.width")))
    return;
  const int height = prefs.ReadInteger(QStringLiteral("part.height"));
  const int width = prefs.ReadInteger(QStringLiteral("part.width"));
  prefs.CloseKey();
  DisplayModeSwitch(width, height);
}

void storePlayerState() {
  const IniFile* shown = shownFile();
  if (!shown ||
      shown->ReadString(kSys, QStringLiteral("keep"), QStringLiteral("false")) != QLatin1String("true"))
    return;
  UserPrefs prefs;
  if (!prefs.OpenKey()) return;
  // The start takes skin 0 as \sys.dat itself, not as a skin's file.
  if (MainSysIni &&
      !MainSysIni->ReadBool(QStringLiteral("form25"), QStringLiteral("checkbox3"), true))
    prefs.WriteInteger(QStringLiteral("Skins"), 0);
  if (shown->ReadBool(QStringLiteral("form25"), QStringLiteral("checkbox4"), false)) {
    prefs.WriteInteger(QStringLiteral("Form3.Top"), Form3->Top());
    prefs.WriteInteger(QStringLiteral("Form3.Left"), Form3->Left());
    for (const Toggle& t : kToggles) {
      const QString section = QString::fromLatin1(t.section);
      const auto* button = Form15 ? Form15->findChild<SpeedButton*>(QString::fromLatin1(t.component))
                                  : nullptr;
      // 0 means the button still shows the project file's caption, 1 that it differs: "on" in the
      // file and "off" on the button store 1. A missing button counts as an empty caption.
      const QString shownCaption = button ? button->caption() : QString();
      const bool on = shownCaption == shown->ReadString(section, QStringLiteral("caption"), QString());
      prefs.WriteInteger(section, on ? 0 : 1);
    }
  }
  prefs.CloseKey();
}

void endTestRun() {
  if (!MainSysIni ||
      MainSysIni->ReadString(kSys, QStringLiteral("newtryrun"), QStringLiteral("false")) !=
          QLatin1String("true"))
    return;
  // Written before the relaunch, because the new instance reads these keys as it starts: keep
  // "false" leads it into design mode.
  MainSysIni->WriteString(kSys, QStringLiteral("keep"), QStringLiteral("false"));
  MainSysIni->WriteString(kSys, QStringLiteral("tryrun"), QStringLiteral("false"));
  MainSysIni->WriteString(kSys, QStringLiteral("newtryrun"), QStringLiteral("false"));
  // The designer starts again; a failed start is not reported (the keys are reset).
  Services::shell().relaunchSelf(QStringList());
}

}  // namespace

namespace Shutdown {

void run(bool viewerMode) {
  if (viewerMode) {
    storeViewerSong();
    return;
  }
  // Each step stands alone: a failing one never keeps a test run from ending.
  guard([] { restoreResolution(); });
  guard([] { storePlayerState(); });
  endTestRun();
}

}  // namespace Shutdown
