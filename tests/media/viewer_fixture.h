#pragma once
// The picture viewer on pictures made by the test: fake services (a 1024 x 768
// screen), per-user settings and data folders of its own, a folder of
// pictures, then the program's windows as the entry makes them, with the
// picture on the command line.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "album_files/ini_file.h"
#include "app/album_folder.h"
#include "app/forms.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "media/folder_picture_list.h"
#include "media/music_bar_window.h"
#include "media/picture_manager_window.h"
#include "media/ptt_picture.h"
#include "media/transition_view.h"
#include "media/viewer_bar_window.h"
#include "media/viewer_settings_window.h"
#include "media/viewer_window.h"
#include "platform/controls.h"
#include "platform/timer.h"
#include "platform/user_prefs.h"
#include "player/cursor_confinement.h"
#include "player/popup_menus.h"
#include "project/project_loader.h"
#include "project/project_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(config.isValid() && data.isValid() && pictures.isValid());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("TESSALY_ALBUM", album.root().toLocal8Bit());
    services = std::make_unique<FakeServices>();
    PttPicture::password().clear();
    PopupMenus::reset();
    ViewerFolder.clear();
    ViewerFileIndex = 0;
  }

  void TearDown() override {
    CursorConfinement::instance().release();
    DestroyForms();
    MainSysIni.reset();
    LoaderIni.reset();
    ViewerFile.clear();
    AlbumFolder::setParameters({});
    PopupMenus::reset();
    services.reset();
    qunsetenv("TESSALY_ALBUM");
  }

  // A picture of one colour in the picture folder; the format follows the
  // extension in any case ("a.JPG" is a JPEG). Returns its full path.
  QString picture(const QString& name, QSize size, QColor colour = Qt::darkCyan) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return save(name, image);
  }
  QString save(const QString& name, const QImage& image) {
    const QString path = pictures.filePath(name);
    const QString kind = name.right(3).toLower();
    if (kind == "ptt")
      PttPicture::WritePttPicture(image, std::nullopt, path);
    else
      EXPECT_TRUE(image.save(path, kind == "jpg" ? "JPG" : "BMP")) << name.toStdString();
    return path;
  }
  // A picture whose pixels all differ, so that any change shows.
  static QImage pattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) & 255));
    return image;
  }

  // The program started with `file` on its command line: its windows, then
  // the viewer shown (its activation loads the picture).
  void openViewer(const QString& file) {
    AlbumFolder::setParameters({file});
    CreateForms();
    viewer = Form27;
    viewer->Show();
  }
  // Only the windows, nothing shown (album play and special starts).
  void createWindows(const QStringList& parameters = {}) {
    AlbumFolder::setParameters(parameters);
    ResetProjectLoaderHistory();
    CreateForms();
    viewer = Form27;
  }

  // The centring timer's work, as its tick would do it.
  void settle() {
    if (viewer->Timer1->enabled()) viewer->Timer1Timer();
  }
  QSize shownSize() const { return viewer->Image1->pictureSize(); }
  QString shownEntry() const { return viewer->FileListBox1->entry(ViewerFileIndex); }

  static void setPref(const QString& name, int value) {
    UserPrefs prefs;
    ASSERT_TRUE(prefs.OpenKey());
    prefs.WriteInteger(name, value);
  }
  static int pref(const QString& name) {
    UserPrefs prefs;
    prefs.OpenKey();
    return prefs.ValueExists(name) ? prefs.ReadInteger(name) : -999;
  }

  QTemporaryDir config;
  QTemporaryDir data;
  QTemporaryDir pictures;
  AlbumFixture album;
  std::unique_ptr<FakeServices> services;
  Tform27* viewer = nullptr;
};
