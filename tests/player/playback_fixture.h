#pragma once
// A main window on a test-made album, with fake services: the start window
// (for its folder edits), the main window and the about and system settings
// windows. The play state, the popup flags and the project handle start fresh.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "album_files/ini_file.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "links/link_file.h"
#include "platform/controls.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/popup_menus.h"
#include "player/project_ini.h"
#include "project/project_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

class PlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qputenv("TESSALY_ALBUM", album_.root().toUtf8());
    playState() = PlayState();
    PopupMenus::reset();
    ProjectIni.reset();
    SettingsIni.reset();
    CdAlbum = false;
  }

  // Writes the project file, makes the windows and opens the main window's
  // handle on the project file. Link files and media are written before.
  void start(const IniRows& rows) {
    album_.writeProject(rows);
    Form1 = new TForm1();
    Form1->Edit1->setText(album_.root());
    Form1->Edit2->setText("\\sys.dat");
    Form1->Edit4->setText(album_.root());
    Form3 = new TForm3();
    Form14 = new TForm14();
    Form15 = new TForm15();
    form_ = Form3;
    OpenProjectIni(album_.path("\\sys.dat"));
  }

  void TearDown() override {
    for (QWidget* w : {static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form14),
                       static_cast<QWidget*>(Form15), static_cast<QWidget*>(Form6),
                       static_cast<QWidget*>(Form1)})
      delete w;
    Form3 = nullptr;
    Form14 = nullptr;
    Form15 = nullptr;
    Form6 = nullptr;
    Form1 = nullptr;
    ProjectIni.reset();
    SettingsIni.reset();
    playState() = PlayState();
    PopupMenus::reset();
  }

  // After the start-up press: the caption marker is empty.
  void pressed() { form_->Button11->setCaption(QString()); }

  QStringList played() const {
    QStringList out;
    for (const QString& line : fakes_.media->log)
      if (line.startsWith("play ")) out << line.mid(5);
    return out;
  }

  FakeServices fakes_;
  QTemporaryDir config_;
  AlbumFixture album_;
  TForm3* form_ = nullptr;
};
