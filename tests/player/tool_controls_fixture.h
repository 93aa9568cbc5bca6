#pragma once
// The main window with its tool controls and hover handlers connected, the
// windows they touch (start, decoration, designer, palette, the dialogs, the
// about, system settings and rim windows), fake services, and the undo backup
// bound to the album. The hover state, the editing state, the window-adjust
// state and the popup flags start fresh.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "album_files/ini_file.h"
#include "app/decoration_window.h"
#include "app/start_window.h"
#include "designer/designer_window.h"
#include "designer/palette_window.h"
#include "designer/undo_backup.h"
#include "dialogs/property_window.h"
#include "dialogs/skins_window.h"
#include "dialogs/stretch_window.h"
#include "editing/editing_state.h"
#include "platform/controls.h"
#include "player/hover_state.h"
#include "player/main_window.h"
#include "player/play_state.h"
#include "player/popup_menus.h"
#include "player/project_ini.h"
#include "player/window_adjust.h"
#include "project/project_state.h"
#include "support/album_fixture.h"
#include "support/fake_services.h"
#include "support/test_windows.h"
#include "windows/about_window.h"
#include "windows/frame_window.h"
#include "windows/rim_window.h"
#include "windows/settings_window.h"

class ToolControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    qputenv("TESSALY_ALBUM", album_.root().toUtf8());
    HoverFlags.fill(0);
    HoverSoundArmed = 0;
    PopupMenus::reset();
    ProjectIni.reset();
    CdAlbum = false;
    CurrentControlSection.clear();
    DragStartX = DragStartY = 0;
    WindowAdjust::relaidOut();
    WindowAdjustState = 0;
    playState() = PlayState();
  }

  void TearDown() override {
    UndoBackup::bind({});
    windows_.clear();
    ProjectIni.reset();
    PopupMenus::reset();
    qunsetenv("TESSALY_ALBUM");
  }

  // Writes the project file, makes the windows and connects the main window.
  void start(const IniRows& rows) {
    album_.writeProject(rows);
    windows_.add(Form1, Form2, Form3, Form4, Form6, Form7, Form9, Form11, Form14, Form15, Form20, Form29);
    Form1->Edit1->setText(album_.root());
    Form1->Edit2->setText("\\sys.dat");
    Form1->Edit4->setText(album_.root());
    form_ = Form3;
    OpenProjectIni(album_.path("\\sys.dat"));
    form_->ConnectToolControls();
    form_->Button11->setCaption(QString());  // after the start-up press
    Form15->SpeedButton38->setCaption(QString());  // the prompt sound is on ([wav] caption "")
    undo_.setEnabled(false);
    redo_.setEnabled(true);
    UndoBackup::bind({[this] { return album_.root(); }, &undo_, &redo_, nullptr, nullptr});
  }

  // Design mode as the handlers test it: the designer and the palette show.
  void designMode() {
    Form6->show();
    Form7->show();
  }

  QString key(const QString& section, const QString& name, const QString& def = "?") const {
    return IniFile(album_.path("\\sys.dat")).ReadString(section, name, def);
  }

  QStringList played() const {
    QStringList out;
    for (const QString& line : fakes_.media->log)
      if (line.startsWith("play ")) out << line.mid(5);
    return out;
  }

  // A mouse event on a control, delivered as the window system would.
  static void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  static void press(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonPress, pos, b, b);
  }
  static void moveTo(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
    mouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
  }
  static void release(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
    mouse(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
  }

  FakeServices fakes_;
  QTemporaryDir config_;
  AlbumFixture album_;
  TestWindows windows_;
  TForm3* form_ = nullptr;
  QAction undo_{nullptr};
  QAction redo_{nullptr};
};
