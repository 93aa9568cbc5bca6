#pragma once
// A design-mode album and the windows a link tool test needs; the per-user
// settings live in the test's own folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/test_windows.h"

class LinkWindowsTest : public ::testing::Test {
 protected:
  FakeServices fakes;
  QTemporaryDir config;
  AlbumFixture album;
  TestWindows windows;

  // "\sys.dat" in design mode with the extra rows, and the album as TESSALY_ALBUM.
  void startDesignAlbum(const IniRows& extra = {}) {
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    IniRows rows{{"sys", "keep", "false"}};
    rows.insert(rows.end(), extra.begin(), extra.end());
    album.writeProject(rows);
    qputenv("TESSALY_ALBUM", album.root().toLocal8Bit());
  }

  void TearDown() override {
    windows.clear();
    qunsetenv("TESSALY_ALBUM");
  }
};
