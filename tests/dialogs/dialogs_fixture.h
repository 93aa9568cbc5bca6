#pragma once
// The settings dialogs over a test-made album in design mode: the album
// windows, the designer and the palette, fake services, and a per-user
// settings folder of their own. The screen size comes from TForm2.Label1 and
// Label2, set by the test.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "album_files/ini_file.h"
#include "app/decoration_window.h"
#include "app/end_window.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/full_screen_window.h"
#include "dialogs/property_window.h"
#include "dialogs/window_settings_window.h"
#include "platform/controls.h"
#include "platform/page_control.h"
#include "platform/radio_group.h"
#include "platform/user_prefs.h"
#include "player/main_window.h"
#include "player/project_ini.h"
#include "project/project_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/test_windows.h"
#include "windows/about_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("TESSALY_ALBUM", album.root().toLocal8Bit());
    ScreenWidth = 1024;
    ScreenHeight = 768;
    ProjectIni.reset();
    SettingsIni.reset();
  }

  void TearDown() override {
    windows.clear();
    ProjectIni.reset();
    SettingsIni.reset();
    ScreenWidth = 1024;
    ScreenHeight = 768;
    qunsetenv("TESSALY_ALBUM");
  }

  // Writes the project file (design mode), makes the windows the settings
  // dialogs work on and opens the handles on the project file.
  void start(IniRows rows = {}) {
    rows.insert(rows.begin(), {"sys", "keep", "false"});
    album.writeProject(rows);
    windows.add(Form1, Form2, Form3, Form4, Form5, Form6, Form7, Form13, Form14, Form15, Form26, Form29);
    Form1->Edit1->setText(album.root());
    Form1->Edit2->setText("\\sys.dat");
    Form1->Edit4->setText(album.root());
    OpenProjectIni(album.path("\\sys.dat"));
    OpenSettingsIni(album.path("\\sys.dat"));
    setScreen(1024, 768);
  }

  // The screen size the decoration window's labels report.
  static void setScreen(int width, int height) {
    Form2->Label1->setCaption(QString::number(width));
    Form2->Label2->setCaption(QString::number(height));
    ScreenWidth = width;
    ScreenHeight = height;
  }

  QString value(const QString& section, const QString& key) const {
    return IniFile(album.path("\\sys.dat")).ReadString(section, key, "<none>");
  }

  // The lines of one section of the project file, as stored.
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

  QByteArray project() const { return album.read("\\sys.dat"); }
  QByteArray snapshot() const { return album.read("\\bak.dat"); }

  // A user's click: on a check box or radio button at its box, on anything
  // else at its centre.
  static void click(QWidget* w) {
    const bool box = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, box ? QPoint(7, w->height() / 2) : w->rect().center());
  }

  QTemporaryDir config;
  AlbumFixture album;
  FakeServices fakes;
  TestWindows windows;
};
