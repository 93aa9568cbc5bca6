#pragma once
// The album's secondary windows on a test-made album, with the windows they
// touch (start, main, property and window settings dialogs, designer, palette,
// frame dialog, rim window and its motion settings), fake services and the
// undo backup bound to the album. Shared state starts fresh.
#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "album_files/ini_file.h"
#include "app/start_state.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/property_window.h"
#include "dialogs/window_settings_window.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "platform/timer.h"
#include "player/hover_state.h"
#include "player/main_window.h"
#include "player/popup_menus.h"
#include "player/project_ini.h"
#include "project/project_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/test_windows.h"
#include "windows/about_window.h"
#include "windows/frame_window.h"
#include "windows/rim_settings_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qputenv("TESSALY_ALBUM", album_.root().toUtf8());
    PopupMenus::reset();
    ProjectIni.reset();
    SettingsIni.reset();
    LoaderIni.reset();
    CdAlbum = false;
    HoverFlags.fill(0);
    DragStartX = DragStartY = 0;
    CurrentControlSection.clear();
    RimOffsetTop = RimOffsetLeft = 0;
    RimMoveCount = RimMoveIndex = RimTargetTop = RimTargetLeft = RimEditRecord = 0;
    MusicToggleState = WavToggleState = LinesToggleState = EndeToggleState = 0;
  }

  void TearDown() override {
    UndoBackup::bind({});
    windows_.clear();
    ProjectIni.reset();
    SettingsIni.reset();
    LoaderIni.reset();
    PopupMenus::reset();
  }

  // Writes the project file and makes the windows; every handle on the
  // project file points at the album's "\sys.dat".
  void start(const IniRows& rows) {
    album_.writeProject(rows);
    windows_.add(Form1, Form3, Form4, Form5, Form6, Form7, Form9, Form14, Form15, Form29, Form30);
    Form1->Edit1->setText(album_.root());
    Form1->Edit2->setText("\\sys.dat");
    Form1->Edit4->setText(album_.root());
    OpenProjectIni(album_.path("\\sys.dat"));
    OpenSettingsIni(album_.path("\\sys.dat"));
    LoaderIni = std::make_unique<IniFile>(album_.path("\\sys.dat"));
    undo_.setEnabled(false);
    redo_.setEnabled(false);
    UndoBackup::bind({[this] { return album_.root(); }, &undo_, &redo_, nullptr, nullptr});
  }

  // Design time as the windows test it: the designer and the palette show.
  void designTime() {
    Form6->show();
    Form7->show();
  }

  QString key(const QString& section, const QString& k) const {
    return IniFile(album_.path("\\sys.dat")).ReadString(section, k, "<none>");
  }
  void write(const QString& section, const QString& k, const QString& value) {
    IniFile(album_.path("\\sys.dat")).WriteString(section, k, value);
  }
  bool backupTaken() const {
    IniFile::waitForSaves();
    return QFile::exists(album_.path("\\bak.dat"));
  }
  QByteArray project() const { return album_.read("\\sys.dat"); }

  QStringList played() const {
    QStringList out;
    for (const QString& line : fakes_.media->log)
      if (line.startsWith("play ")) out << line.mid(5);
    return out;
  }

  // A mouse move over a widget as the window system sends it (buttons: the
  // ones held). Sent straight, so a move to the point of an earlier test is
  // not taken for no move.
  static void moveOver(QWidget* w, QPoint to, Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton, held,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
  }
  // Press, move with the left button held, release.
  static void drag(QWidget* w, QPoint from, QPoint to) {
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    moveOver(w, to, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
  }

  FakeServices fakes_;
  QTemporaryDir config_;
  AlbumFixture album_;
  TestWindows windows_;
  QAction undo_{"撤消上次操作"};
  QAction redo_{"恢复上次操作"};
};
