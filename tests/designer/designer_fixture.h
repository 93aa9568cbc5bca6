#pragma once
// The designer, the palette and the album windows they act on, over a
// test-made album in design mode, with fake services and a per-user settings
// folder of their own. Handlers and timer ticks are driven directly.
#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "album_files/ini_file.h"
#include "app/decoration_window.h"
#include "app/end_window.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/pending_control.h"
#include "designer/undo_backup.h"
#include "dialogs/about_box_window.h"
#include "dialogs/association_window.h"
#include "dialogs/attachment_window.h"
#include "dialogs/batch_settings_window.h"
#include "dialogs/full_screen_window.h"
#include "dialogs/window_settings_window.h"
#include "editing/editing_state.h"
#include "media/format_converter_window.h"
#include "media/picture_manager_window.h"
#include "media/viewer_settings_window.h"
#include "platform/user_prefs.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/project_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/test_windows.h"
#include "windows/about_window.h"
#include "windows/frame_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

class DesignerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("TESSALY_ALBUM", album.root().toLocal8Bit());
    CurrentControlSection.clear();
    ScreenHeight = 768;
    ProjectIni.reset();
    SettingsIni.reset();
  }

  void TearDown() override {
    windows.clear();
    ProjectIni.reset();
    SettingsIni.reset();
    CurrentControlSection.clear();
    ScreenHeight = 768;
    qunsetenv("TESSALY_ALBUM");
  }

  // Writes the project file (design mode) and makes the windows; the handles
  // on the project file are open as after the designer's activation.
  void start(IniRows rows = {}, const QString& versionText = QStringLiteral("6.1")) {
    rows.insert(rows.begin(), {"sys", "keep", "false"});
    album.writeProject(rows);
    windows.add(Form1, Form2, Form3, Form5, Form6, Form7, Form9, Form10, Form12, Form13, Form14,
                Form15, Form19, Form24, Form26, Form29, Form37, Form42, Form47);
    Form1->Edit1->setText(album.root());
    Form1->Edit2->setText("\\sys.dat");
    Form1->Edit3->setText(versionText);
    Form1->Edit4->setText(album.root());
    OpenProjectIni(album.path("\\sys.dat"));
    OpenSettingsIni(album.path("\\sys.dat"));
  }

  // The stock pictures the palette's picture commands load.
  void writeStockPictures() {
    for (int k = 1; k <= 10; ++k)
      album.writePicture(QStringLiteral("\\DATA\\pic\\s%1.jpg").arg(k), QSize(20, 20), Qt::red);
    for (int k = 1; k <= 20; ++k)
      album.writePicture(QStringLiteral("\\DATA\\pic\\%1.jpg").arg(k), QSize(20, 20), Qt::green);
    album.writePicture("\\DATA\\pic\\pic.bmp", QSize(30, 20), Qt::blue);
  }

  // The lines of one section of the project file, as stored (GBK decoded).
  QStringList sectionLines(const QString& section) const {
    const QStringList lines = AlbumFixture::fromGbk(album.read("\\sys.dat")).split("\r\n");
    QStringList out;
    bool in = false;
    for (const QString& line : lines) {
      if (line.startsWith('[')) {
        in = line.compare('[' + section + ']', Qt::CaseInsensitive) == 0;
        continue;
      }
      if (in && !line.isEmpty()) out << line;
    }
    return out;
  }

  QString value(const QString& section, const QString& key) const {
    return IniFile(album.path("\\sys.dat")).ReadString(section, key, "<none>");
  }

  static void setPref(const QString& name, int v) {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteInteger(name, v);
  }
  static void setPrefText(const QString& name, const QString& v) {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteString(name, v);
  }
  static std::optional<int> pref(const QString& name) {
    UserPrefs prefs;
    if (!prefs.OpenKey() || !prefs.ValueExists(name)) return std::nullopt;
    return prefs.ReadInteger(name);
  }

  // Places the pointer; false where the platform cannot.
  static bool pointerAt(QPoint at) {
    QCursor::setPos(at);
    return QCursor::pos() == at;
  }

  QTemporaryDir config;
  AlbumFixture album;
  FakeServices fakes;
  TestWindows windows;
};
