#pragma once
// A whole set of album windows over a test album: the project file is written
// by the test, the windows are created as at a program start, and the loader
// runs on them.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "app/forms.h"
#include "app/start_window.h"
#include "player/main_window.h"
#include "project/project_loader.h"
#include "project/project_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "windows/about_window.h"
#include "windows/settings_window.h"

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qputenv("TESSALY_ALBUM", album_.root().toUtf8());
    fakes_ = std::make_unique<FakeServices>();
    album_.writeProject({});
  }
  void TearDown() override {
    DestroyForms();
    fakes_.reset();
    qunsetenv("TESSALY_ALBUM");
  }

  // Writes the project file, creates the windows (first run) and runs the loader.
  int load(const IniRows& rows) {
    album_.writeProject(rows);
    if (!Form1) {
      CreateForms();
      ResetProjectLoaderHistory();
      ScreenWidth = 1024;
      ScreenHeight = 768;
    }
    return RunProjectLoader();
  }
  // Rewrites the project file and runs the loader again on the same windows.
  int reload(const IniRows& rows) {
    album_.writeProject(rows);
    return RunProjectLoader();
  }

  QStringList errors() const { return fakes_->messages->errors; }

  AlbumFixture album_;
  QTemporaryDir config_;
  std::unique_ptr<FakeServices> fakes_;
};
