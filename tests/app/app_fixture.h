#pragma once
// A whole program start on a small album: fake services, a per-user settings
// folder of its own, the album folder, then the 48 windows as the entry creates
// them. The start window's handlers are driven directly (no waiting for timers).
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "album_files/album_path.h"
#include "album_files/ini_file.h"
#include "app/album_folder.h"
#include "app/decoration_window.h"
#include "app/end_window.h"
#include "app/forms.h"
#include "app/start_sequence.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "app/tray_icon.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "media/music_bar_window.h"
#include "media/viewer_settings_window.h"
#include "media/viewer_window.h"
#include "platform/user_prefs.h"
#include "player/main_window.h"
#include "player/popup_menus.h"
#include "project/project_loader.h"
#include "project/project_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("TESSALY_ALBUM", album.root().toLocal8Bit());
    services = std::make_unique<FakeServices>();
    AlbumFolder::setParameters({});
    AlbumPath::setAlbumFolder(QString());  // the start sets it
    TrayIcon::setTaskbarEntryHidden(false);
    PopupMenus::reset();  // a fresh start: every menu's automatic popup off
  }

  void TearDown() override {
    spy.reset();
    DestroyForms();
    MainSysIni.reset();
    LoaderIni.reset();
    ToolsIni.reset();
    CdAlbum = false;
    ViewerFile.clear();
    services.reset();
    qunsetenv("TESSALY_ALBUM");
    AlbumPath::setAlbumFolder(QString());
  }

  // The program entry: all windows in number order.
  void create(const QStringList& parameters = {}) {
    AlbumFolder::setParameters(parameters);
    ResetProjectLoaderHistory();
    CreateForms();
    spy = std::make_unique<QSignalSpy>(Form1, &TForm1::programEnds);
  }
  // The start window's first activation: the start sequence.
  void start() { Form1->firstActivation(); }
  void createAndStart(const QStringList& parameters = {}) {
    create(parameters);
    start();
  }
  // The start time is over.
  void endStart() { Form1->Timer1Timer(); }

  // Per-user values (the registry key of the original).
  static void setPref(const QString& name, int value) {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteInteger(name, value);
  }
  static bool hasPref(const QString& name) {
    UserPrefs prefs;
    return prefs.OpenKey() && prefs.ValueExists(name);
  }
  static int pref(const QString& name) {
    UserPrefs prefs;
    prefs.OpenKey();
    return prefs.ValueExists(name) ? prefs.ReadInteger(name) : -999;
  }

  QString sysKey(const QString& key) const {
    return IniFile(album.path("\\sys.dat")).ReadString("sys", key, "<missing>");
  }
  int programEnds() const { return spy ? int(spy->count()) : 0; }

  QTemporaryDir config;
  AlbumFixture album;
  std::unique_ptr<FakeServices> services;
  std::unique_ptr<QSignalSpy> spy;
};
